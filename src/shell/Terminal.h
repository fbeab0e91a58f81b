#pragma once
// Lines typed at a terminal, read with libedit: the prompt, line editing,
// the history of this session and Tab completion.
#include <string>

#include "shell/Completion.h"

struct editline;
struct history;

namespace hc::shell {

class TerminalInput {
public:
    enum class Result { Line, End, Error };

    TerminalInput(const char* program, WordCompleter& completer);
    ~TerminalInput();
    TerminalInput(const TerminalInput&) = delete;
    TerminalInput& operator=(const TerminalInput&) = delete;

    // The next line typed, without its '\n'; End on Ctrl-D at an empty
    // line, Error when the terminal could not be read (Error() says why).
    Result Next(std::string& line);
    int Error() const { return error_; }

private:
    static unsigned char CompleteKey(struct editline* el, int key);
    unsigned char Complete();
    void List(const std::vector<std::string>& candidates);

    WordCompleter& completer_;
    struct editline* el_ = nullptr;
    struct history* history_ = nullptr;
    int error_ = 0;
};

} // namespace hc::shell
