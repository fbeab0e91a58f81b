#pragma once
// The options by which either program becomes a stand-in house for testing
// automations: its clock's rate, a state file that survives a restart, rooms
// that warm up over time, and the house's own name. Each is off unless
// given; without any, the programs run exactly as without this parser.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

struct RunOptions {
    std::optional<double> clockRate;     // --clock-rate X
    std::string statePath;               // --state FILE; empty: nothing saved
    bool thermal = false;                // --thermal
    std::optional<std::int32_t> outside; // --outside-temperature T, only with --thermal
    std::string houseName;               // --house-name NAME; empty: "House"

    // Whether any of them was given: the served house then also serves
    // its clock's and its rooms' availability topics.
    bool Any() const { return clockRate.has_value() || !statePath.empty() || thermal || !houseName.empty(); }
    // Whether the clock runs at another rate than the console's 300 ms.
    bool ChangesClock() const { return clockRate.has_value() && *clockRate != 1; }
};

struct RunArguments {
    enum class Outcome { Run, Refuse };
    Outcome outcome = Outcome::Run;
    RunOptions options;
    std::string error; // for Refuse: the text after "program: "
    int status = 2;
    // The arguments that are not these options, argv[0] first, in order.
    std::vector<char*> rest;
};

// Reads --clock-rate X, --state FILE, --thermal, --outside-temperature T and
// --house-name NAME (each with a value also as --name=value); the last of a
// repeated option counts.
RunArguments ReadRunArguments(int argc, char* const* argv);

// The lines the programs' --help gives these options.
std::string_view RunOptionsHelp();

} // namespace hc
