// Statements per second through the console's ProcessCommand on a mix that
// touches every system, abbreviations, refusals and statements for ALL.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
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

struct MixRunner {
    hc::SilentReporter reporter;
    hc::HeadlessSystem system{reporter};
    std::size_t next = 0;

    void RunOne()
    {
        system.console.ProcessCommand(kMix[next]);
        next = next + 1 == kMix.size() ? 0 : next + 1;
        // The log grows without bound through ProcessCommand alone; keep it
        // at the size the command line's trimming would.
        if (system.console.Log().size() > 500) {
            system.console.SetCommandLineText("");
            system.console.CommandLineButtonClick();
        }
    }
};

void ProcessCommandMix(benchmark::State& state)
{
    MixRunner runner;
    for (auto _ : state)
        runner.RunOne();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProcessCommandMix);

// The cost per statement after a history of range(0) statements: flat when
// nothing accumulates with use.
void ProcessCommandAfter(benchmark::State& state)
{
    MixRunner runner;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        runner.RunOne();
    for (auto _ : state)
        runner.RunOne();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProcessCommandAfter)->Arg(1000)->Arg(1000000)->Iterations(200000);

} // namespace
