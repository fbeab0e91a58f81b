// house-shell: the command console without a window, on standard input and
// output. Each input line is one submission of the command line; every line
// the log gains is written out. Answers are written when the shell would
// otherwise wait for more input, and at the end, so a program that sends one
// statement and waits for its answer gets it, and a script is not slowed by
// a write per line.
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "shell/Completion.h"
#include "shell/ControlEscapes.h"
#include "shell/ShellIo.h"
#include "shell/Terminal.h"
#include "core/console/HeadlessConsole.h"
#include "core/console/StatementLimit.h"

#ifndef HOUSE_VERSION
#error "HOUSE_VERSION is set by the build from the project's version"
#endif

namespace {

using hc::shell::LineReader;
using hc::shell::OutputBuffer;
using hc::shell::TerminalInput;

constexpr std::string_view kProgram = "house-shell";

constexpr std::string_view kHelp =
    "Usage: house-shell [--help | --version]\n"
    "\n"
    "Runs the house console without a window. Each line read from standard input\n"
    "is typed into the command line and submitted; every line the console's log\n"
    "gains is written to standard output. Warnings and program errors that the\n"
    "desktop shows in a message box go to standard error.\n"
    "\n"
    "When standard input and standard output are both a terminal, the shell\n"
    "prompts with \"house> \" and offers line editing, the history of this\n"
    "session (Up and Down) and Tab completion of the keywords and directives\n"
    "(Tab twice lists the choices); Ctrl-D at an empty prompt ends it. Otherwise\n"
    "it prints no prompt and nothing but the log lines.\n"
    "\n"
    "Numbers are read with \".\" as the decimal separator whatever the locale\n"
    "(72.5, never 72,5), so a script does the same on every machine.\n"
    "\n"
    "Directives (lines beginning with ':'):\n"
    "  :tick N   run N ticks of the 300 ms timer at once (N at most 100000000)\n"
    "  :quit     end the shell\n"
    "\n"
    "The ten systems of the command language, with an example statement each\n"
    "(words may stand in any order and most may be abbreviated):\n"
    "  heat                    on kitchen heat\n"
    "  airconditioning         set bedroom1 a/c 72\n"
    "  thermostattemperature   show office thermostat\n"
    "  ambienttemperature      show pool ambient\n"
    "  fan                     speed livingroom fan 3\n"
    "  music                   volume pool music 40\n"
    "  computer                off library computer\n"
    "  coffee                  brew kitchen coffee\n"
    "  garagedoor              open garagedoor\n"
    "  securitysystem          off security\n"
    "\n"
    "Options:\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 at the end of input or after :quit; 1 when standard input\n"
    "cannot be read or standard output cannot be written (one line on standard\n"
    "error says why); 2 for an unknown option.\n";

constexpr std::string_view kVersion = "house-shell " HOUSE_VERSION "\n";

void Complain(std::string_view what, int error)
{
    std::string line(kProgram);
    line += ": ";
    line += what;
    line += ": ";
    line += std::strerror(error);
    hc::shell::WriteErrorLine(line);
}

int OutputFailed(const OutputBuffer& out)
{
    Complain("cannot write output", out.Error());
    return 1;
}

// Message box texts go to standard error after the answers written so far,
// so that both streams into one file keep their order.
class StderrReporter final : public hc::MessageReporter {
public:
    explicit StderrReporter(OutputBuffer& out) : out_(out) {}
    void ShowMessage(const std::string& text) override
    {
        out_.Flush();
        hc::shell::WriteErrorLine(text);
    }

private:
    OutputBuffer& out_;
};

class LogWriter final : public hc::ConsoleObserver {
public:
    explicit LogWriter(OutputBuffer& out) : out_(out) {}
    void LogAppended(const std::string& line) override { out_.AppendLine(line); }

private:
    OutputBuffer& out_;
};

// A script can run the clock for days of simulated time, not for ever.
constexpr long long kMostTicks = 100000000;

// ":tick N" with N a plain count of at most kMostTicks.
bool ReadTickCount(std::string_view text, long long& count)
{
    if (text.empty() || text.size() > 9)
        return false;
    count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        count = count * 10 + (c - '0');
    }
    return count <= kMostTicks;
}

class Shell {
public:
    explicit Shell(OutputBuffer& out) : out_(out), reporter_(out), system_(reporter_), log_(out)
    {
        out_.AppendLine(system_.console.Log().front());
        system_.console.SetObserver(&log_);
    }

    // One line of input, as typed; false when it ends the shell.
    bool Take(std::string& line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() != ':') {
            system_.Submit(std::move(line));
            return true;
        }
        if (line == hc::shell::kQuitDirective.name)
            return false;
        const std::string_view tick = hc::shell::kTickDirective.name;
        long long ticks = 0;
        if (line.size() > tick.size() && line.compare(0, tick.size(), tick) == 0 && line[tick.size()] == ' ' &&
            ReadTickCount(std::string_view(line).substr(tick.size() + 1), ticks)) {
            system_.console.EnableConsole();
            for (long long i = 0; i < ticks; ++i)
                system_.console.Timer1Timer();
        } else {
            out_.Append("Unknown directive: ");
            out_.AppendLine(line);
        }
        return true;
    }

    // A line too long to be a statement, known by its start and length.
    void TakeTooLong(std::string_view head, std::size_t length) { system_.console.RefuseOverlong(head, length); }

private:
    OutputBuffer& out_;
    StderrReporter reporter_;
    hc::HeadlessSystem system_;
    LogWriter log_;
};

int RunPiped(OutputBuffer& out, int inputFd)
{
    Shell shell(out);
    LineReader input(inputFd, 64 * 1024, hc::kMostStatementBytes);
    input.SetIdle([&out] { return out.Flush(); });
    std::string line;
    for (;;) {
        const LineReader::Result got = input.Next(line);
        if (out.Failed())
            return OutputFailed(out);
        if (got == LineReader::Result::End)
            break;
        if (got == LineReader::Result::Error) {
            if (!out.Flush())
                return OutputFailed(out);
            Complain("cannot read input", input.Error());
            return 1;
        }
        if (got == LineReader::Result::TooLong)
            shell.TakeTooLong(line, input.TooLongLength());
        else if (!shell.Take(line))
            break;
        if (out.Failed())
            return OutputFailed(out);
    }
    return out.Flush() ? 0 : OutputFailed(out);
}

int RunAtTerminal(OutputBuffer& out, const char* program)
{
    // Characters typed beyond ASCII are edited as characters; numbers and
    // every other rule of the language do not depend on the locale.
    std::setlocale(LC_CTYPE, "");
    Shell shell(out);
    hc::shell::WordCompleter completer(hc::shell::VocabularyKeywords(),
                                       {std::begin(hc::shell::kDirectives), std::end(hc::shell::kDirectives)});
    TerminalInput input(program, completer, hc::kMostStatementBytes);
    std::string line;
    for (;;) {
        if (!out.Flush())
            return OutputFailed(out);
        const TerminalInput::Result got = input.Next(line);
        if (got == TerminalInput::Result::End) {
            // The next prompt, the calling shell's, starts on a line of its own.
            out.Append("\n");
            break;
        }
        if (got == TerminalInput::Result::Error) {
            Complain("cannot read input", input.Error());
            return 1;
        }
        if (got == TerminalInput::Result::TooLong)
            shell.TakeTooLong(line, input.TooLongLength());
        else if (!shell.Take(line))
            break;
    }
    return out.Flush() ? 0 : OutputFailed(out);
}

} // namespace

int main(int argc, char** argv)
{
    // A descriptor closed at the start stays unusable: nothing opened later
    // may be read or written in its place.
    const int inputFd = hc::shell::DescriptorOpen(STDIN_FILENO) ? STDIN_FILENO : -1;
    OutputBuffer out(hc::shell::DescriptorOpen(STDOUT_FILENO) ? STDOUT_FILENO : -1);

    std::string_view answer;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--help" && argument != "--version") {
            std::string line(kProgram);
            line += argument.size() > 1 && argument.front() == '-' ? ": unknown option '" : ": unexpected argument '";
            line += argument;
            line += "'; try 'house-shell --help'";
            hc::shell::WriteErrorLine(line);
            return 2;
        }
        if (answer.empty())
            answer = argument == "--help" ? kHelp : kVersion;
    }
    if (!answer.empty()) {
        out.Append(answer);
        return out.Flush() ? 0 : OutputFailed(out);
    }

    if (::isatty(STDOUT_FILENO))
        out.EscapeControls(hc::shell::EnvironmentIsUtf8());
    if (inputFd >= 0 && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO))
        return RunAtTerminal(out, argv[0]);
    return RunPiped(out, inputFd);
}
