// house-shell: the command console without a window, on standard input and
// output. Each input line is one submission of the command line; every line
// the log gains is written out as soon as it is appended.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "console/HeadlessConsole.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: house-shell [--help]\n"
    "\n"
    "Runs the house console without a window. Each line read from standard input\n"
    "is typed into the command line and submitted; every line the console's log\n"
    "gains is written to standard output. Warnings and program errors that the\n"
    "desktop shows in a message box go to standard error.\n"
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
    "  securitysystem          off security\n";

class StderrReporter final : public hc::MessageReporter {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

class StdoutLog final : public hc::ConsoleObserver {
public:
    void LogAppended(const std::string& line) override { std::cout << line << '\n'; }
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

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << kHelp;
        return 0;
    }
    if (argc > 1) {
        std::cerr << "house-shell: unknown option '" << argv[1] << "'; try --help\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);

    StderrReporter reporter;
    hc::HeadlessSystem system(reporter);
    StdoutLog log;
    std::cout << system.console.Log().front() << '\n' << std::flush;
    system.console.SetObserver(&log);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == ':') {
            long long ticks = 0;
            if (line == ":quit")
                break;
            if (line.rfind(":tick ", 0) == 0 && ReadTickCount(std::string_view(line).substr(6), ticks)) {
                system.console.EnableConsole();
                for (long long i = 0; i < ticks; ++i)
                    system.console.Timer1Timer();
            } else {
                std::cout << "Unknown directive: " << line << '\n';
            }
        } else {
            system.Submit(std::move(line));
        }
        std::cout << std::flush;
        std::cerr << std::flush;
    }
    return 0;
}
