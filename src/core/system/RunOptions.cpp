/*
 * Sorts the command line into the run options it knows and the arguments it leaves to others,
 * which keep their order in `rest` behind the program's name. Values are checked as they are met,
 * and the first bad one ends the reading with a refusal and its message. The one rule that joins
 * two options is checked after the last argument.
 */
#include "core/system/RunOptions.h"

#include <charconv>

#include "core/console/SimClock.h"
#include "core/house/Thermal.h"

namespace hc {
namespace {

constexpr std::size_t kLongestHouseName = 64;

// The whole text must be the number: for "72F" from_chars stops at the F, short of the end, and
// the result is empty. A leading "+" or blank is refused too, while "-40" and "140", the bounds
// themselves, pass.
std::optional<std::int32_t> ParseTemperature(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < kLowestOutside ||
        value > kHighestOutside)
        return std::nullopt;
    return value;
}

// A name for people's screens: printable, without control characters, so
// that it stands as it is in a device's name.
bool UsableHouseName(std::string_view name)
{
    if (name.empty() || name.size() > kLongestHouseName || name.front() == ' ' || name.back() == ' ')
        return false;
    for (const char c : name) {
        // Where char is signed, the bytes of a UTF-8 letter beyond ASCII are negative and would
        // count as below 0x20; as unsigned they are 0x80 or more and pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

} // namespace

RunArguments ReadRunArguments(int argc, char* const* argv)
{
    RunArguments arguments;
    if (argc > 0)
        arguments.rest.push_back(argv[0]);
    // Returns a copy of what has been read so far, so options accepted before the bad one are
    // still set in a refused result.
    const auto refuse = [&arguments](std::string error) {
        arguments.outcome = RunArguments::Outcome::Refuse;
        arguments.error = std::move(error);
        return arguments;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only the first "=" splits: "--state=a=b" has the value "a=b". "--state=" has an empty
        // value, which is not the same as none, so it doesn't take the next argument.
        if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != argument.npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const bool takesValue =
            name == "--clock-rate" || name == "--state" || name == "--outside-temperature" || name == "--house-name";
        if (name == "--thermal" && !value) {
            arguments.options.thermal = true;
            continue;
        }
        // The argument goes on as it was written, "=" and value included; "--thermal=1" also ends
        // up here.
        if (!takesValue) {
            arguments.rest.push_back(argv[i]);
            continue;
        }
        if (!value) {
            if (i + 1 >= argc)
                return refuse("option '" + std::string(name) + "' needs a value; try --help");
            // The next argument is taken whatever it starts with, so that "--outside-temperature
            // -10" works.
            value = argv[++i];
        }
        if (name == "--clock-rate") {
            arguments.options.clockRate = ParseClockRate(*value);
            if (!arguments.options.clockRate)
                return refuse("the clock rate must be a number from 0.1 to 100 (with '.' for a decimal point), not '" +
                              std::string(*value) + "'");
        } else if (name == "--state") {
            if (value->empty())
                return refuse("option '--state' needs a file name");
            arguments.options.statePath = std::string(*value);
        } else if (name == "--outside-temperature") {
            arguments.options.outside = ParseTemperature(*value);
            if (!arguments.options.outside)
                return refuse("the outside temperature must be a whole number of degrees F from " +
                              std::to_string(kLowestOutside) + " to " + std::to_string(kHighestOutside) + ", not '" +
                              std::string(*value) + "'");
        } else {
            // Only `--house-name` is left here; another name added to `takesValue` needs its own
            // branch above.
            if (!UsableHouseName(*value))
                return refuse("the house name must be 1 to " + std::to_string(kLongestHouseName) +
                              " characters, without control characters or blanks at either end");
            arguments.options.houseName = std::string(*value);
        }
    }
    // Checked only now, so `--thermal` may stand before or after the temperature.
    if (arguments.options.outside && !arguments.options.thermal)
        return refuse("option '--outside-temperature' needs --thermal (without it no room drifts)");
    return arguments;
}

std::string_view RunOptionsHelp()
{
    // The ranges and the 75 are written out by hand and must follow the constants in Thermal.h.
    return "\n"
           "Testing automations (each off unless given):\n"
           "  --clock-rate X   run the clock X times as fast (0.1 to 100; 1 is the 300 ms\n"
           "                   tick): animation and coffee aging follow it\n"
           "  --state FILE     start from the house saved in FILE (the :status document;\n"
           "                   a missing FILE is created) and save every change to it\n"
           "  --thermal        rooms warm and cool over time instead of reaching the\n"
           "                   setting at once, one step per simulated minute\n"
           "  --outside-temperature T\n"
           "                   with --thermal: what rooms drift toward (-40 to 140 F;\n"
           "                   75 unless given)\n"
           "  --house-name NAME\n"
           "                   the house's name in its MQTT device names (\"House\")\n";
}

} // namespace hc
