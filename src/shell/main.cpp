// house-shell: the command console without a window, on standard input and
// output. Each input line is one submission of the command line; every line
// the log gains is written out, or with --json one object for each input
// line (shell/JsonOutput.h). Answers are written when the shell would
// otherwise wait for more input, and at the end, so a program that sends one
// statement and waits for its answer gets it, and a script is not slowed by
// a write per line.
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include <poll.h>
#include <unistd.h>

#include "bridge/ServedHouse.h"
#include "bridge/StandInLink.h"
#include "core/console/HeadlessControls.h"
#include "core/console/StatementLimit.h"
#include "core/house/StateDocument.h"
#include "core/system/HouseSystem.h"
#include "core/system/RunOptions.h"
#include "core/system/Simulation.h"
#include "shell/Completion.h"
#include "shell/ControlEscapes.h"
#include "shell/FaultDirectives.h"
#include "shell/JsonOutput.h"
#include "shell/MqttLoop.h"
#include "shell/ShellIo.h"
#include "shell/StatusTable.h"
#include "shell/Terminal.h"

#ifndef HOUSE_VERSION
#error "HOUSE_VERSION is set by the build from the project's version"
#endif

namespace {

using hc::shell::JsonOutput;
using hc::shell::LineReader;
using hc::shell::OutputBuffer;
using hc::shell::TerminalInput;

constexpr std::string_view kProgram = "house-shell";

constexpr std::string_view kHelp = "Usage: house-shell [--json] [--strict] [--mqtt URL [MQTT options]]\n"
                                   "       house-shell --help | --version\n"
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
                                   "  :status   show the state of every room, the garage door and the security\n"
                                   "            system: a table, or with --json one document\n"
                                   "  :offline ROOM [APPLIANCE], :online ROOM [APPLIANCE]\n"
                                   "            take a room (kitchen), or one appliance of it (kitchen fan), off\n"
                                   "            the MQTT network and back; the console still reaches it\n"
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
                                   "With --mqtt the shell serves the house on an MQTT broker, announced to Home\n"
                                   "Assistant (see the manual page for its topics). Its clock then runs in real\n"
                                   "time, as the console's does, and the end of piped input does not end it:\n"
                                   "SIGTERM, SIGINT, SIGHUP, :quit or Ctrl-D at a terminal do, and publish\n"
                                   "\"offline\" first. Input is then read line by line, without line editing;\n"
                                   "a standard input closed at the start ends it with status 1.\n"
                                   "\n"
                                   "Options:\n"
                                   "  --json      write one JSON object per input line instead of the log's text:\n"
                                   "              {\"statement\": ..., \"ok\": true|false, \"answer\": [lines after\n"
                                   "              the echo]}, with \"message\" and \"word\" when refused; directives\n"
                                   "              as {\"directive\": ..., \"ok\": ...}; invalid UTF-8 becomes U+FFFD\n"
                                   "  --strict    still process every line, but end with status 3 when any\n"
                                   "              statement was refused or any directive unknown\n"
                                   "  --help      show this help and exit\n"
                                   "  --version   show the version and exit\n";

constexpr std::string_view kHelpEnd = "\n"
                                      "Exit status: 0 at the end of input or after :quit; 1 when standard input\n"
                                      "cannot be read or standard output cannot be written (one line on standard\n"
                                      "error says why), or when the MQTT broker refuses the login or TLS with it\n"
                                      "fails at the start, or when the --state file is refused; 2 for an unknown\n"
                                      "option; 3 with --strict when a line was refused (and nothing worse\n"
                                      "happened).\n";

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

constexpr std::string_view kUnknownDirective = "Unknown directive:";

struct Options {
    bool json = false;
    bool strict = false;
    // The stand-in house's options and the state read before the start.
    const hc::SimulationSetup* simulation = nullptr;
};

// With --strict, a refusal anywhere makes the status 3.
class RefusalWatch final : public hc::ConsoleObserver {
public:
    void StatementConcluded(std::string_view, const hc::CommandOutcome& outcome) override
    {
        refused = refused || !outcome.ok;
    }
    bool refused = false;
};

class Shell {
public:
    Shell(OutputBuffer& out, Options options)
        : out_(out), options_(options), reporter_(out), system_(controls_, reporter_), log_(out), json_(out),
          simulation_(system_, *options.simulation, [this](const std::string& line) { Complain(line); })
    {
        // The JSON lines answer input lines one for one; the log's first
        // line answers none.
        if (options_.json) {
            system_.Console().AddObserver(json_);
        } else {
            out_.AppendLine(system_.Console().Log().front());
            system_.Console().AddObserver(log_);
        }
        // Only --strict asks whether anything was refused.
        if (options_.strict)
            system_.Console().AddObserver(refusals_);
    }

    hc::HouseSystem& System() { return system_; }
    hc::Simulation& Simulation() { return simulation_; }

    // Before a wait for input: a save that waits for its second is made
    // when the second comes and no input came first.
    bool Idle(int inputFd)
    {
        if (!simulation_.SavePending())
            return true;
        const auto due = simulation_.SaveDue() - hc::Simulation::Clock::now();
        pollfd input{inputFd, POLLIN, 0};
        if (due.count() > 0 &&
            ::poll(&input, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due).count())) > 0)
            return true;
        simulation_.Service(hc::Simulation::Clock::now());
        return true;
    }

    // One line of input, as typed; false when it ends the shell.
    bool Take(std::string& line)
    {
        const bool more = TakeLine(line);
        simulation_.ServiceAfterLine();
        return more;
    }

private:
    bool TakeLine(std::string& line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() != ':') {
            Submit(line);
            return true;
        }
        if (line == hc::shell::kQuitDirective.name) {
            if (options_.json)
                json_.Quit(line);
            return false;
        }
        if (line == hc::shell::kStatusDirective.name) {
            Status(line);
            return true;
        }
        const std::string_view tick = hc::shell::kTickDirective.name;
        long long ticks = 0;
        if (line.size() > tick.size() && line.compare(0, tick.size(), tick) == 0 && line[tick.size()] == ' ' &&
            ReadTickCount(std::string_view(line).substr(tick.size() + 1), ticks)) {
            system_.Console().EnableConsole();
            for (long long i = 0; i < ticks; ++i)
                system_.Console().Timer1Timer();
            if (options_.json)
                json_.Ticked(line, ticks);
        } else if (const hc::shell::FaultDirective fault =
                       hc::shell::RunFaultDirective(line, system_.House(), simulation_.Faults());
                   fault == hc::shell::FaultDirective::Done) {
            if (options_.json)
                json_.Done(line);
        } else if (fault != hc::shell::FaultDirective::NotOne) {
            Refuse(line, hc::shell::FaultRefusal(fault));
        } else {
            Refuse(line, kUnknownDirective);
        }
        return true;
    }

    void Refuse(std::string_view line, std::string_view message)
    {
        unknownDirective_ = true;
        if (options_.json) {
            json_.UnknownDirective(line, message);
        } else {
            out_.Append(message);
            out_.Append(" ");
            out_.AppendLine(line);
        }
    }

    void Complain(const std::string& line)
    {
        out_.Flush();
        hc::shell::WriteErrorLine(std::string(kProgram) + ": " + line);
    }

public:
    bool Refused() const { return refusals_.refused || unknownDirective_; }

    // A line too long to be a statement, known by its start and length.
    void TakeTooLong(std::string_view head, std::size_t length)
    {
        system_.Console().TrimLog();
        system_.Console().RefuseOverlong(head, length);
        json_.TakeConcluded();
    }

private:
    void Submit(std::string& line)
    {
        // The shell has no command line to show: each line goes to the
        // console as its button would send it.
        if (!options_.json) {
            system_.Console().SubmitLine(std::move(line));
            return;
        }
        // The console ignores a line of blanks without a word in the log;
        // its object still answers the line.
        const bool blank = line.find_first_not_of(' ') == std::string::npos;
        std::string ignored = blank ? line : std::string();
        system_.Console().SubmitLine(std::move(line));
        if (!json_.TakeConcluded())
            json_.Ignored(ignored);
    }

    void Status(std::string_view line)
    {
        hc::StateJson document = hc::HouseDocument(system_.House());
        if (options_.json) {
            json_.Status(line, std::move(document));
            return;
        }
        for (const std::string& row : hc::shell::StatusTable(document))
            out_.AppendLine(row);
    }

    OutputBuffer& out_;
    Options options_;
    StderrReporter reporter_;
    hc::HeadlessControls controls_;
    hc::HouseSystem system_;
    LogWriter log_;
    JsonOutput json_;
    RefusalWatch refusals_;
    bool unknownDirective_ = false;
    hc::Simulation simulation_;
};

// Exit status 3: everything was read and written, and --strict found a
// refusal on the way.
constexpr int kRefused = 3;

int Concluded(OutputBuffer& out, const Shell& shell, Options options)
{
    if (!out.Flush())
        return OutputFailed(out);
    return options.strict && shell.Refused() ? kRefused : 0;
}

int RunPiped(OutputBuffer& out, int inputFd, Options options)
{
    Shell shell(out, options);
    LineReader input(inputFd, 64 * 1024, hc::kMostStatementBytes);
    input.SetIdle([&out, &shell, inputFd] { return out.Flush() && shell.Idle(inputFd); });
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
    return Concluded(out, shell, options);
}

int RunAtTerminal(OutputBuffer& out, const char* program, Options options)
{
    // Characters typed beyond ASCII are edited as characters; numbers and
    // every other rule of the language do not depend on the locale.
    std::setlocale(LC_CTYPE, "");
    Shell shell(out, options);
    hc::shell::WordCompleter completer(hc::shell::VocabularyKeywords(),
                                       {std::begin(hc::shell::kDirectives), std::end(hc::shell::kDirectives)});
    TerminalInput input(program, completer, hc::kMostStatementBytes);
    std::string line;
    for (;;) {
        if (!out.Flush())
            return OutputFailed(out);
        shell.Idle(STDIN_FILENO);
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
    return Concluded(out, shell, options);
}

// The house served on an MQTT broker as long as the shell runs.
int RunServing(OutputBuffer& out, int inputFd, const hc::bridge::BridgeOptions& options, Options shellOptions)
{
    // A broker that goes away mid-write must not end the program: the write
    // fails instead, the session tries again, and a standard output without
    // a reader is reported as any other failed write.
    std::signal(SIGPIPE, SIG_IGN);
    Shell shell(out, shellOptions);
    hc::HouseSystem& system = shell.System();
    hc::bridge::ServedHouse house(options, system.Console(), system.House(), [&out](const std::string& line) {
        out.Flush();
        hc::shell::WriteErrorLine(std::string(kProgram) + ": " + line);
    });
    hc::bridge::StandInLink standIn(shell.Simulation(), house.Bridge(), system.House(), house.Session());
    if (!out.Flush())
        return OutputFailed(out);
    hc::shell::ServedShell served;
    served.inputFd = inputFd;
    served.terminal = inputFd >= 0 && ::isatty(inputFd);
    served.take = [&shell](std::string& line) { return shell.Take(line); };
    served.longest = hc::kMostStatementBytes;
    served.tooLong = [&shell](std::string_view head, std::size_t length) { shell.TakeTooLong(head, length); };
    served.out = &out;
    served.console = &system.Console();
    served.house = &house;
    served.simulation = &shell.Simulation();
    return hc::shell::RunServed(served, [](const std::string& what, int error) { Complain(what, error); });
}

} // namespace

int main(int argc, char** argv)
{
    // A descriptor closed at the start stays unusable: nothing opened later
    // may be read or written in its place.
    const int inputFd = hc::shell::DescriptorOpen(STDIN_FILENO) ? STDIN_FILENO : -1;
    OutputBuffer out(hc::shell::DescriptorOpen(STDOUT_FILENO) ? STDOUT_FILENO : -1);

    const hc::bridge::BridgeArguments served =
        hc::bridge::ReadBridgeArguments(argc, argv, std::getenv("HOUSE_MQTT_PASSWORD"));
    if (served.outcome == hc::bridge::BridgeArguments::Outcome::Refuse) {
        hc::shell::WriteErrorLine(std::string(kProgram) + ": " + served.error);
        return served.status;
    }
    const hc::RunArguments run = hc::ReadRunArguments(static_cast<int>(served.rest.size()), served.rest.data());
    if (run.outcome == hc::RunArguments::Outcome::Refuse) {
        hc::shell::WriteErrorLine(std::string(kProgram) + ": " + run.error);
        return run.status;
    }
    std::string_view answer;
    Options options;
    for (std::size_t i = 1; i < run.rest.size(); ++i) {
        const std::string_view argument = run.rest[i];
        if (argument == "--json") {
            options.json = true;
            continue;
        }
        if (argument == "--strict") {
            options.strict = true;
            continue;
        }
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
        if (answer == kHelp) {
            out.Append(hc::bridge::BridgeOptionsHelp());
            out.Append(hc::RunOptionsHelp());
            out.Append(kHelpEnd);
        }
        return out.Flush() ? 0 : OutputFailed(out);
    }

    // The state file is read, and refused, before anything runs.
    hc::SimulationSetup simulation;
    if (std::string error; !hc::PrepareSimulation(run.options, simulation, error)) {
        hc::shell::WriteErrorLine(std::string(kProgram) + ": " + error);
        return 1;
    }
    options.simulation = &simulation;
    if (::isatty(STDOUT_FILENO))
        out.EscapeControls(hc::shell::EnvironmentIsUtf8());
    if (served.outcome == hc::bridge::BridgeArguments::Outcome::Serve)
        return RunServing(out, inputFd, served.options, options);
    if (inputFd >= 0 && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO))
        return RunAtTerminal(out, argv[0], options);
    return RunPiped(out, inputFd, options);
}
