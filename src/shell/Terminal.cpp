#include "shell/Terminal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cwchar>

#include <histedit.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace hc::shell {
namespace {

char kPrompt[] = "house> ";

char* Prompt(EditLine*)
{
    return kPrompt;
}

// Characters that stand for a byte the locale cannot read: surrogates, which
// no locale decodes to, so none is typed as itself.
constexpr wchar_t kByteCharacters = 0xDC00;

wchar_t ByteCharacter(unsigned char byte)
{
    return static_cast<wchar_t>(kByteCharacters + byte);
}

// The bytes a run of libedit's characters stands for.
std::string Narrow(const wchar_t* from, const wchar_t* to)
{
    std::string bytes;
    std::mbstate_t state{};
    char encoded[MB_LEN_MAX];
    for (const wchar_t* c = from; c != to; ++c) {
        if (*c >= kByteCharacters && *c <= kByteCharacters + 0xFF) {
            bytes += static_cast<char>(*c - kByteCharacters);
            continue;
        }
        const std::size_t n = std::wcrtomb(encoded, *c, &state);
        if (n == static_cast<std::size_t>(-1)) {
            state = {};
            bytes += '?';
        } else {
            bytes.append(encoded, n);
        }
    }
    return bytes;
}

int TerminalWidth()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

TerminalInput::TerminalInput(const char* program, WordCompleter& completer, std::size_t longest)
    : completer_(completer), longest_(longest)
{
    history_ = history_winit();
    HistEventW event;
    ::history_w(history_, &event, H_SETSIZE, 1000);
    ::history_w(history_, &event, H_SETUNIQUE, 1); // a line repeated is kept once

    el_ = el_init(program, stdin, stdout, stderr);
    el_set(el_, EL_CLIENTDATA, this);
    el_set(el_, EL_EDITOR, "emacs");
    // The terminal is put back in order when a signal ends the shell.
    el_set(el_, EL_SIGNAL, 1);
    el_set(el_, EL_PROMPT, &Prompt);
    el_wset(el_, EL_HIST, ::history_w, history_);
    el_wset(el_, EL_GETCFN, &TerminalInput::ReadKey);
    // The wide form keeps these names as given; the narrow one copies them
    // and never frees the copies.
    el_wset(el_, EL_ADDFN, L"house-complete", L"Complete the word left of the cursor", &TerminalInput::CompleteKey);
    el_wset(el_, EL_BIND, L"^I", L"house-complete", nullptr);
}

TerminalInput::~TerminalInput()
{
    el_end(el_);
    history_wend(history_);
}

TerminalInput::Result TerminalInput::Next(std::string& line)
{
    completer_.NewLine();
    dropped_ = 0;
    const wchar_t* text = nullptr;
    int count = 0;
    for (;;) {
        text = el_wgets(el_, &count);
        if (text == nullptr || count <= 0) {
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                error_ = errno;
                return Result::Error;
            }
            return Result::End;
        }
        break;
    }
    line = Narrow(text, text + count);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (dropped_ > 0) {
        tooLongLength_ = line.size() + dropped_;
        return Result::TooLong;
    }
    if (line.find_first_not_of(' ') != std::string::npos) {
        std::wstring entry(text, static_cast<std::size_t>(count));
        if (!entry.empty() && entry.back() == L'\n')
            entry.pop_back();
        HistEventW event;
        ::history_w(history_, &event, H_ENTER, entry.c_str());
    }
    return Result::Line;
}

int TerminalInput::ReadKey(EditLine* el, wchar_t* key)
{
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return static_cast<TerminalInput*>(self)->ReadCharacter(key);
}

// Counted in characters, which is cheap on every key: a character is at
// least one byte, and what reaches the console is bounded again in bytes.
std::size_t TerminalInput::LineLength()
{
    const LineInfoW* info = el_wline(el_);
    return static_cast<std::size_t>(info->lastchar - info->buffer);
}

// One character for libedit: 1 with it, 0 at the end of input, -1 when the
// terminal could not be read.
int TerminalInput::ReadCharacter(wchar_t* character)
{
    for (;;) {
        if (!pending_.empty()) {
            wchar_t decoded = 0;
            std::mbstate_t state = state_;
            const std::size_t n = std::mbrtowc(&decoded, pending_.data(), pending_.size(), &state);
            std::size_t used = n;
            if (n == static_cast<std::size_t>(-2) && pending_.size() < MB_LEN_MAX) {
                used = 0; // the rest of the character is still to come
            } else if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2) || n == 0) {
                decoded = ByteCharacter(static_cast<unsigned char>(pending_[0]));
                used = 1;
                state = {};
            }
            if (used > 0) {
                state_ = state;
                const std::size_t bytes = used;
                pending_.erase(0, used);
                // A full line takes no more text; keys that edit it still work.
                const bool text = decoded >= 0x20 && decoded != 0x7F;
                if (text && LineLength() > longest_) {
                    dropped_ += bytes;
                    continue;
                }
                *character = decoded;
                return 1;
            }
        }
        char byte = 0;
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0) {
            if (pending_.empty())
                return 0;
            // A character cut off by the end: its bytes as they are.
            const std::string rest = std::exchange(pending_, std::string());
            for (std::size_t i = 1; i < rest.size(); ++i)
                el_wpush(el_, std::wstring(1, ByteCharacter(static_cast<unsigned char>(rest[i]))).c_str());
            *character = ByteCharacter(static_cast<unsigned char>(rest[0]));
            return 1;
        }
        pending_ += byte;
    }
}

unsigned char TerminalInput::CompleteKey(EditLine* el, int)
{
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return static_cast<TerminalInput*>(self)->Complete();
}

unsigned char TerminalInput::Complete()
{
    const LineInfoW* info = el_wline(el_);
    const std::string line = Narrow(info->buffer, info->lastchar);
    const std::size_t cursor = Narrow(info->buffer, info->cursor).size();
    const TabAnswer answer = completer_.Tab(line, cursor);
    if (!answer.candidates.empty()) {
        List(answer.candidates);
        return CC_REDISPLAY;
    }
    if (answer.insert.empty())
        return CC_REFRESH_BEEP;
    const std::wstring insert(answer.insert.begin(), answer.insert.end()); // keywords are ASCII
    return el_winsertstr(el_, insert.c_str()) == 0 ? CC_REFRESH : CC_ERROR;
}

// Below the line being edited, in columns read downwards, as shells list
// their completions; the prompt and the line are then drawn again.
void TerminalInput::List(const std::vector<std::string>& candidates)
{
    std::size_t widest = 0;
    for (const std::string& candidate : candidates)
        widest = std::max(widest, candidate.size());
    const std::size_t columnWidth = widest + 2;
    const std::size_t columns = std::max<std::size_t>(1, static_cast<std::size_t>(TerminalWidth()) / columnWidth);
    const std::size_t rows = (candidates.size() + columns - 1) / columns;
    std::string text = "\n";
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            const std::size_t index = column * rows + row;
            if (index >= candidates.size())
                break;
            text += candidates[index];
            if (column + 1 < columns && index + rows < candidates.size())
                text.append(columnWidth - candidates[index].size(), ' ');
        }
        text += '\n';
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace hc::shell
