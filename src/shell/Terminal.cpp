#include "shell/Terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <histedit.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace hc::shell {
namespace {

char kPrompt[] = "house> ";

char* Prompt(EditLine*) { return kPrompt; }

int TerminalWidth()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

TerminalInput::TerminalInput(const char* program, WordCompleter& completer) : completer_(completer)
{
    history_ = history_init();
    HistEvent event;
    ::history(history_, &event, H_SETSIZE, 1000);
    ::history(history_, &event, H_SETUNIQUE, 1);  // a line repeated is kept once

    el_ = el_init(program, stdin, stdout, stderr);
    el_set(el_, EL_CLIENTDATA, this);
    el_set(el_, EL_EDITOR, "emacs");
    // The terminal is put back in order when a signal ends the shell.
    el_set(el_, EL_SIGNAL, 1);
    el_set(el_, EL_PROMPT, &Prompt);
    el_set(el_, EL_HIST, ::history, history_);
    // The wide form keeps these names as given; the narrow one copies them
    // and never frees the copies.
    el_wset(el_, EL_ADDFN, L"house-complete", L"Complete the word left of the cursor", &TerminalInput::CompleteKey);
    el_wset(el_, EL_BIND, L"^I", L"house-complete", nullptr);
}

TerminalInput::~TerminalInput()
{
    el_end(el_);
    history_end(history_);
}

TerminalInput::Result TerminalInput::Next(std::string& line)
{
    completer_.NewLine();
    for (;;) {
        int count = 0;
        const char* text = el_gets(el_, &count);
        if (text == nullptr || count <= 0) {
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                error_ = errno;
                return Result::Error;
            }
            return Result::End;
        }
        line.assign(text, static_cast<std::size_t>(count));
        break;
    }
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (line.find_first_not_of(' ') != std::string::npos) {
        HistEvent event;
        ::history(history_, &event, H_ENTER, line.c_str());
    }
    return Result::Line;
}

unsigned char TerminalInput::CompleteKey(EditLine* el, int)
{
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return static_cast<TerminalInput*>(self)->Complete();
}

unsigned char TerminalInput::Complete()
{
    const LineInfo* info = el_line(el_);
    const std::string_view line(info->buffer, static_cast<std::size_t>(info->lastchar - info->buffer));
    const auto cursor = static_cast<std::size_t>(info->cursor - info->buffer);
    const TabAnswer answer = completer_.Tab(line, cursor);
    if (!answer.candidates.empty()) {
        List(answer.candidates);
        return CC_REDISPLAY;
    }
    if (answer.insert.empty())
        return CC_REFRESH_BEEP;
    return el_insertstr(el_, answer.insert.c_str()) == 0 ? CC_REFRESH : CC_ERROR;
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
