// Validation: each system's checks, in order; the first one a statement
// breaks refuses it before anything in the house has changed.
#include <string>
#include <string_view>

#include "core/command/SystemRules.h"
#include "core/house/Appliances.h"

namespace hc {
namespace {

// Wraps a keyword in single quotes for a refusal text. An empty view gives just the two quotes,
// which is what CheckLevel shows when a statement has no action word.
std::string Quoted(std::string_view keyword)
{
    std::string quoted;
    quoted.reserve(keyword.size() + 2);
    quoted.append(1, '\'').append(keyword).append(1, '\'');
    return quoted;
}

// Joins the label and an example built from two pieces. The caller's exampleStart must end in a
// blank, as nothing is put between them: "on kitchen " and "heat" give "on kitchen heat".
std::string AreaMessage(std::string_view label, std::string_view exampleStart, std::string_view exampleWord)
{
    // The views are turned into strings first, since a std::string_view has no + that would join
    // it to this chain.
    return std::string(label) + " system commands must indicate the specific area (or " + "'" + "all" + "'" +
           ").  Example:  " + std::string(exampleStart) + std::string(exampleWord);
}

// Call this only when the statement holds a number; without one, Number() would print the parser's
// start value, -1. With several numbers it names the last one read.
std::string ParametersNotAccepted(const Statement& s, std::string_view what)
{
    return "Parameters (such as '" + s.Number() + "'" + ") are not accepted in connection" + " with " +
           std::string(what) + ".";
}

// Both limits are themselves allowed: with 50 and 90, the values 50 and 90 pass while 49 and 91
// are outside. The start value -1 of a statement without a number is then outside too, and
// CheckHVAC relies on that.
bool OutsideSettings(std::int32_t temperature)
{
    return temperature < THVAC::kLowestSetting || temperature > THVAC::kHighestSetting;
}

// "50 and 90"
std::string SettingsBetween()
{
    return std::to_string(THVAC::kLowestSetting) + " and " + std::to_string(THVAC::kHighestSetting);
}

// Heating and air conditioning share their checks; only the words differ.
struct HVACWords {
    std::string_view label;   // "Heating"
    std::string_view example; // "heat"
};

bool CheckHVAC(const Statement& s, CommandOutcome& outcome, const HVACWords& w)
{
    const ParsedCommand& p = s.parsed;
    if (p.areaCount != 1)
        return Refuse(outcome, AreaMessage(w.label, "on kitchen ", w.example));
    if (p.actionCount != 1 && p.parameterCount != 1)
        return Refuse(outcome,
                      std::string(w.label) + " system commands must indicate an action and/or a temperature value.");
    if (p.actionCount != 0 && !s.Is(ActionWord::On) && !s.Is(ActionWord::Off) && !s.Is(ActionWord::Set) &&
        !s.Is(ActionWord::Show))
        return Refuse(outcome,
                      Quoted(s.action) + " is not a valid command for " + std::string(w.label) + " system(s).");
    if (OutsideSettings(p.parameter) && (s.Is(ActionWord::Set) || p.parameterCount >= 1))
        return Refuse(outcome,
                      "Assigned temperature values must lie in range between " + SettingsBetween() + " degrees.");
    return true;
}

// Ambient and thermostat readings; only the thermostat can be set.
struct ReadingWords {
    std::string_view label;   // "Thermostat temperature"
    std::string_view example; // "thermostat."
    // When false, the two SET checks on the number are skipped and SET is refused by the last
    // check as an invalid action.
    bool settable;
};

// The area and number checks come before the one for a missing action, so a statement with several
// mistakes gets the more specific message. Unlike CheckHVAC, a number cannot replace the action:
// "thermostat kitchen 70" is refused.
bool CheckTemperatureReading(const Statement& s, CommandOutcome& outcome, const ReadingWords& w)
{
    const ParsedCommand& p = s.parsed;
    // An owned string, so that the messages below can be joined with +.
    const std::string label(w.label);
    // ALL counts as one area, so it needs its own test: a reading is shown for a single area,
    // while "set all thermostat 70" goes on to the number checks.
    if (p.areaCount != 1 || (s.all && s.Is(ActionWord::Show))) {
        if (s.Is(ActionWord::Show))
            return Refuse(outcome, "'Show' commands for ambient or thermostat temperature must indicate the specific "
                                   "areas.  Example:  show diningroom ambient");
        return Refuse(outcome, AreaMessage(w.label, "show kitchen ", w.example));
    }
    if (p.parameterCount == 0 && s.Is(ActionWord::Set) && w.settable)
        return Refuse(outcome, "Invalid command; " + label + " " + "'" + "SET" + "'" +
                                   " commands must include a temperature value between " + SettingsBetween() + ".");
    if (p.parameterCount == 1 && s.Is(ActionWord::Show))
        return Refuse(outcome, "Invalid parameter; 'SHOW' commands may not include parameter values (such as '" +
                                   s.Number() + "'" + ").");
    if (p.parameterCount >= 1 && OutsideSettings(p.parameter) && s.Is(ActionWord::Set) && w.settable)
        return Refuse(outcome, "Invalid parameter; " + label + " " + "'" + "SET" + "'" +
                                   " commands temperature values must be between " + SettingsBetween() + ".");
    // Must stay ahead of the next check, which quotes the action and would otherwise show an empty
    // pair of quotes.
    if (p.actionCount != 1)
        return Refuse(outcome, label + " commands must indicate an action word.");
    if (!s.Is(ActionWord::Show) && !(w.settable && s.Is(ActionWord::Set)))
        return Refuse(outcome, Quoted(s.action) + " is not a valid command with respect to " + label + ".");
    return true;
}

// Fan and music share their rules; only the words and the range text differ.
struct LevelWords {
    std::string_view label;      // in the missing-area message
    std::string_view example;    // last word of that message's example
    ActionWord levelAction;      // SPEED or VOLUME
    std::string_view actionList; // the acceptable commands, as listed
    std::string rangeText;       // the required-number message's middle
};

// The action is settled first, since the two number checks depend on it: the level action needs a
// number and the other three must have none. A statement without an action has ActionWord::None
// and is refused by the first check.
bool CheckLevel(const Statement& s, CommandOutcome& outcome, const LevelWords& w)
{
    const ParsedCommand& p = s.parsed;
    if (!s.Is(ActionWord::On) && !s.Is(ActionWord::Off) && !s.Is(w.levelAction) && !s.Is(ActionWord::Show))
        return Refuse(outcome, "Invalid command: " + Quoted(s.action) + " is not valid; acceptable commands are " +
                                   std::string(w.actionList));
    if (!s.Is(w.levelAction) && p.parameterCount > 0)
        return Refuse(outcome, "Invalid command; parameter value ('" + s.Number() + "'" +
                                   ") is not acceptable in conjunction with a " + Quoted(s.action) + " command.");
    // Tests only that a number is present, not its value; the range is part of the message.
    if (s.Is(w.levelAction) && p.parameterCount == 0)
        return Refuse(outcome, "Invalid command; " + w.rangeText + " is required in conjunction with a " +
                                   Quoted(s.action) + " command.");
    // A statement that passed the group's own checks but names no area would
    // reach no room and get no answer at all.
    if (p.areaCount == 0)
        return Refuse(outcome, AreaMessage(w.label, "on kitchen ", w.example));
    return true;
}

// "range from 1 to 3"
std::string RangeFrom(std::int32_t low, std::int32_t high)
{
    return "range from " + std::to_string(low) + " to " + std::to_string(high);
}

// Computer, coffee, security system and garage door: no number, the area
// as the device needs it, one of three actions.
struct DeviceWords {
    std::string_view parametersWhat; // "computers"
    bool inRooms;                    // a room or ALL; else no area at all
    std::string_view areaMessage;    // for a room device, the whole text; else the device's name in it
    ActionWord first;
    ActionWord second; // with SHOW, the three actions
    std::string_view actionMessage;
};

// Number, area and action are checked in that order. The action message is a fixed text listing
// the choices, so a missing action and a wrong one get the same answer.
bool CheckDevice(const Statement& s, CommandOutcome& outcome, const DeviceWords& w)
{
    const ParsedCommand& p = s.parsed;
    if (p.parameterCount != 0)
        return Refuse(outcome, ParametersNotAccepted(s, w.parametersWhat));
    // ALL is an area keyword like a room, so it satisfies this count as well.
    if (w.inRooms && p.areaCount != 1)
        return Refuse(outcome, w.areaMessage);
    if (!w.inRooms && p.areaCount != 0)
        return Refuse(outcome, "Invalid; specific area(s) are meaningless in connection with " +
                                   std::string(w.areaMessage) + ".  (Command must not indicate any area(s)).");
    if (p.actionCount != 1 || (!s.Is(w.first) && !s.Is(w.second) && !s.Is(ActionWord::Show)))
        return Refuse(outcome, w.actionMessage);
    return true;
}

// Not constexpr like the device rows below, because rangeText is built with std::to_string; the
// views beside it point to string literals.
const LevelWords kFanWords{"Fan", "fan", ActionWord::Speed, "'on', 'off', 'show', and 'speed'.",
                           "a parameter value (" + RangeFrom(TFan::kLowestLevel, TFan::kHighestLevel) + ")"};
const LevelWords kMusicWords{"Music", "music", ActionWord::Volume, "'on', 'off', 'show', and 'volume'.",
                             "parameter value (" + RangeFrom(TMusic::kLowestLevel, TMusic::kHighestLevel) + ")"};

// clang-format off
constexpr DeviceWords kComputerWords{
    "computers", true, "Specific area (or 'ALL') must be indicated in order to operate or turn off computer(s).",
    ActionWord::On, ActionWord::Off,
    "Invalid; acceptable computer system commands are limited to 'ON', 'OFF', and 'SHOW'."};
constexpr DeviceWords kCoffeeWords{
    "coffee pots", true, "Specific area (or 'ALL') must be indicated in order to brew coffee or clean pots.",
    ActionWord::Brew, ActionWord::Clean,
    "Invalid; acceptable coffee system commands are limited to 'BREW', 'CLEAN', and 'SHOW'."};
// With inRooms false, areaMessage is only the device's name, which CheckDevice sets into its own
// sentence; the room devices above give the whole sentence.
constexpr DeviceWords kSecurityWords{
    "security system", false, "security system", ActionWord::On, ActionWord::Off,
    "Invalid; acceptable security system commands are limited to 'ON', 'OFF', and 'SHOW'."};
constexpr DeviceWords kGarageWords{
    "garage door", false, "garage door", ActionWord::Open, ActionWord::Close,
    "Invalid; acceptable garage door commands are limited to 'OPEN', 'CLOSE', and 'SHOW'."};
// clang-format on

} // namespace

bool CheckHeat(const Statement& s, CommandOutcome& outcome)
{
    return CheckHVAC(s, outcome, {"Heating", "heat"});
}
bool CheckAirConditioning(const Statement& s, CommandOutcome& outcome)
{
    return CheckHVAC(s, outcome, {"A/C", "a/c"});
}
bool CheckAmbientTemperature(const Statement& s, CommandOutcome& outcome)
{
    return CheckTemperatureReading(s, outcome, {"Ambient temperature", "ambient.", false});
}
bool CheckThermostatTemperature(const Statement& s, CommandOutcome& outcome)
{
    return CheckTemperatureReading(s, outcome, {"Thermostat temperature", "thermostat.", true});
}
bool CheckFan(const Statement& s, CommandOutcome& outcome)
{
    return CheckLevel(s, outcome, kFanWords);
}
bool CheckMusic(const Statement& s, CommandOutcome& outcome)
{
    return CheckLevel(s, outcome, kMusicWords);
}
bool CheckComputer(const Statement& s, CommandOutcome& outcome)
{
    return CheckDevice(s, outcome, kComputerWords);
}
bool CheckCoffee(const Statement& s, CommandOutcome& outcome)
{
    return CheckDevice(s, outcome, kCoffeeWords);
}
bool CheckSecuritySystem(const Statement& s, CommandOutcome& outcome)
{
    return CheckDevice(s, outcome, kSecurityWords);
}
bool CheckGarageDoor(const Statement& s, CommandOutcome& outcome)
{
    return CheckDevice(s, outcome, kGarageWords);
}

} // namespace hc
