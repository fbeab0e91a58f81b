// Statements per second through the console's ProcessCommand on a mix that
// touches every system, abbreviations, refusals and statements for ALL.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "console/HeadlessConsole.h"

namespace {

const std::array<std::string, 24> kMix = {
    "on kitchen fan",          "speed k f 2",
    "off kitchen fan",         "set bedroom1 a/c 72",
    "on 2be heat",             "show office thermostat",
    "show pool ambient",       "volume pool music 40",
    "off m pool",              "on lib computer",
    "off living computer",     "brew kitchen coffee",
    "show kitchen coffee",     "clean kitchen coffee",
    "open door",               "close garagedoor",
    "show sec",                "on all a/c",
    "off all heat",            "set all thermostat 70",
    "on kitchen fan please",   "set kitchen heat 95",
    "show all computer",       "  SET   Kitchen  HEAT  72.5  ",
};

void ProcessCommandMix(benchmark::State& state)
{
    hc::SilentReporter reporter;
    hc::HeadlessSystem system(reporter);
    std::size_t next = 0;
    for (auto _ : state) {
        system.console.ProcessCommand(kMix[next]);
        next = next + 1 == kMix.size() ? 0 : next + 1;
        // The log grows without bound through ProcessCommand alone; keep it
        // at the size the command line's trimming would.
        if (system.console.Log().size() > 500) {
            system.console.SetCommandLineText("");
            system.console.CommandLineButtonClick();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProcessCommandMix);

} // namespace
