#pragma once
// The realistic mix of statements that the benchmarks, the instruction
// counter and the shell script share: every system, abbreviations, refusals
// and statements for ALL.
#include <array>
#include <cstddef>
#include <string>

#include "core/console/HeadlessControls.h"
#include "core/system/HouseSystem.h"

namespace bench {

// clang-format off
inline const std::array<std::string, 24> kStatementMix = {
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
// clang-format on

// Runs the mix through ProcessCommand round and round, keeping the log at the
// size the command line's trimming would.
struct MixRunner {
    hc::SilentReporter reporter;
    hc::HeadlessControls controls;
    hc::HouseSystem system{controls, reporter};
    std::size_t next = 0;

    void RunOne()
    {
        system.Console().ProcessCommand(kStatementMix[next]);
        next = next + 1 == kStatementMix.size() ? 0 : next + 1;
        if (system.Console().Log().size() > hc::kLogTrimAbove) {
            system.Console().SetCommandLineText("");
            system.Console().CommandLineButtonClick();
        }
    }
};

} // namespace bench
