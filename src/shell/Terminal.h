#pragma once
// Lines typed at a terminal, read with libedit: the prompt, line editing,
// the history of this session and Tab completion.
//
// The shell reads the terminal's bytes itself and hands libedit characters:
// a byte that is no character of the locale (any byte beyond ASCII in the C
// locale, a broken sequence in UTF-8) or a NUL is handed on as a character
// of its own that stands for that byte, shown escaped and given back as the
// byte. So the line submitted holds exactly the bytes typed, as when piped.
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

#include "shell/Completion.h"

struct editline;
struct historyW;

namespace hc::shell {

class TerminalInput {
public:
    enum class Result { Line, TooLong, End, Error };

    // Lines longer than `longest` bytes are not held: TooLong, with the
    // start of the line and TooLongLength() bytes in all.
    TerminalInput(const char* program, WordCompleter& completer, std::size_t longest);
    ~TerminalInput();
    TerminalInput(const TerminalInput&) = delete;
    TerminalInput& operator=(const TerminalInput&) = delete;

    // The next line typed, without its '\n'; End on Ctrl-D at an empty
    // line, Error when the terminal could not be read (Error() says why).
    Result Next(std::string& line);
    int Error() const { return error_; }
    std::size_t TooLongLength() const { return tooLongLength_; }

private:
    static int ReadKey(struct editline* el, wchar_t* key);
    int ReadCharacter(wchar_t* character);
    std::size_t LineLength();
    static unsigned char CompleteKey(struct editline* el, int key);
    unsigned char Complete();
    void List(const std::vector<std::string>& candidates);

    WordCompleter& completer_;
    struct editline* el_ = nullptr;
    struct historyW* history_ = nullptr;
    int error_ = 0;
    std::size_t longest_;
    // Bytes read that make no whole character yet.
    std::string pending_;
    std::mbstate_t state_{};
    std::size_t dropped_ = 0; // bytes typed past the longest line
    std::size_t tooLongLength_ = 0;
};

} // namespace hc::shell
