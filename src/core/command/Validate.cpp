// Validation: each system's rules, checked in order; the first one a
// statement breaks refuses it before anything in the house has changed.
#include <string>

#include "core/command/Interpreter.h"
#include "core/command/Statement.h"

namespace hc {
namespace {

std::string AreaMessage(const std::string& label, const char* exampleStart, const std::string& exampleWord)
{
    return label + " system commands must indicate the specific area (or " + "'" + "all" + "'" + ").  Example:  " +
           exampleStart + exampleWord;
}

std::string ParametersNotAccepted(const Statement& s, const char* what)
{
    return "Parameters (such as '" + s.Number() + "'" + ") are not accepted in connection" + " with " + what + ".";
}

bool CheckHVAC(const Statement& s, CommandOutcome& outcome)
{
    const bool heat = s.parsed.system == "HEAT";
    const std::string label = heat ? "Heating" : "A/C";
    const std::string example = heat ? "heat" : "a/c";
    const ParsedCommand& p = s.parsed;
    if (p.areaCount != 1)
        return Refuse(outcome, AreaMessage(label, "on kitchen ", example));
    if (p.actionCount != 1 && p.parameterCount != 1)
        return Refuse(outcome, label + " system commands must indicate an action and/or a temperature value.");
    if (p.actionCount != 0 && !s.Is("ON") && !s.Is("OFF") && !s.Is("SET") && !s.Is("SHOW"))
        return Refuse(outcome, "'" + s.action + "'" + " is not a valid command for " + label + " system(s).");
    if ((p.parameter < 50 || p.parameter > 90) && (s.Is("SET") || p.parameterCount >= 1))
        return Refuse(outcome, "Assigned temperature values must lie in range between 50 and 90 degrees.");
    return true;
}

bool CheckTemperatureReading(const Statement& s, CommandOutcome& outcome)
{
    const bool thermostat = s.parsed.system == "THERMOSTATTEMPERATURE";
    const std::string label = thermostat ? "Thermostat temperature" : "Ambient temperature";
    const std::string example = thermostat ? "thermostat." : "ambient.";
    const ParsedCommand& p = s.parsed;
    if (p.areaCount != 1 || (s.area == "ALL" && s.Is("SHOW"))) {
        if (s.Is("SHOW"))
            return Refuse(outcome, "'Show' commands for ambient or thermostat temperature must indicate the specific "
                                   "areas.  Example:  show diningroom ambient");
        return Refuse(outcome, AreaMessage(label, "show kitchen ", example));
    }
    if (p.parameterCount == 0 && s.Is("SET") && thermostat)
        return Refuse(outcome, "Invalid command; " + label + " " + "'" + "SET" + "'" +
                                   " commands must include a temperature value between 50 and 90.");
    if (p.parameterCount == 1 && s.Is("SHOW"))
        return Refuse(outcome, "Invalid parameter; 'SHOW' commands may not include parameter values (such as '" +
                                   s.Number() + "'" + ").");
    if (p.parameterCount >= 1 && (p.parameter < 50 || p.parameter > 90) && s.Is("SET") && thermostat)
        return Refuse(outcome, "Invalid parameter; " + label + " " + "'" + "SET" + "'" +
                                   " commands temperature values must be between 50 and 90.");
    if (p.actionCount != 1)
        return Refuse(outcome, label + " commands must indicate an action word.");
    if (!s.Is("SHOW") && !(thermostat && s.Is("SET")))
        return Refuse(outcome, "'" + s.action + "'" + " is not a valid command with respect to " + label + ".");
    return true;
}

// Fan and music share their rules; only the words and the range text differ.
struct DeviceWords {
    const char* label;         // in the missing-area message
    const char* example;       // last word of that message's example
    const char* numberAction;  // SPEED or VOLUME
    const char* actionList;    // the acceptable commands, as listed
    std::string rangeText;     // the required-number message's middle
};

bool CheckFanOrMusic(const Statement& s, CommandOutcome& outcome, const DeviceWords& w)
{
    const ParsedCommand& p = s.parsed;
    if (!s.Is("ON") && !s.Is("OFF") && !s.Is(w.numberAction) && !s.Is("SHOW"))
        return Refuse(outcome, "Invalid command: '" + s.action + "'" + " is not valid; acceptable commands are " +
                                   w.actionList);
    if (!s.Is(w.numberAction) && p.parameterCount > 0)
        return Refuse(outcome, "Invalid command; parameter value ('" + s.Number() + "'" +
                                   ") is not acceptable in conjunction with a " + "'" + s.action + "'" + " command.");
    if (s.Is(w.numberAction) && p.parameterCount == 0)
        return Refuse(outcome, "Invalid command; " + w.rangeText +
                                   " is required in conjunction with a '" + s.action + "'" + " command.");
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

const DeviceWords kFanWords{"Fan", "fan", "SPEED", "'on', 'off', 'show', and 'speed'.",
                            "a parameter value (" + RangeFrom(TFan::kLowestSpeed, TFan::kHighestSpeed) + ")"};
const DeviceWords kMusicWords{"Music", "music", "VOLUME", "'on', 'off', 'show', and 'volume'.",
                              "parameter value (" + RangeFrom(TMusic::kLowestVolume, TMusic::kHighestVolume) + ")"};

// Computer and coffee: a room or ALL, no number, one of three actions.
bool CheckAreaDevice(const Statement& s, CommandOutcome& outcome, const char* parametersWhat, const char* areaMessage,
                     const char* first, const char* second, const char* actionMessage)
{
    const ParsedCommand& p = s.parsed;
    if (p.parameterCount != 0)
        return Refuse(outcome, ParametersNotAccepted(s, parametersWhat));
    if (p.areaCount != 1)
        return Refuse(outcome, areaMessage);
    if (p.actionCount != 1 || (!s.Is(first) && !s.Is(second) && !s.Is("SHOW")))
        return Refuse(outcome, actionMessage);
    return true;
}

// Security system and garage door: no area, no number, one of three actions.
bool CheckHouseDevice(const Statement& s, CommandOutcome& outcome, const char* parametersWhat, const char* what,
                      const char* first, const char* second, const char* actionMessage)
{
    const ParsedCommand& p = s.parsed;
    if (p.parameterCount != 0)
        return Refuse(outcome, ParametersNotAccepted(s, parametersWhat));
    if (p.areaCount != 0)
        return Refuse(outcome, std::string("Invalid; specific area(s) are meaningless in connection with ") + what +
                                   ".  (Command must not indicate any area(s)).");
    if (p.actionCount != 1 || (!s.Is(first) && !s.Is(second) && !s.Is("SHOW")))
        return Refuse(outcome, actionMessage);
    return true;
}

bool CheckGroup(const Statement& s, CommandOutcome& outcome)
{
    const std::string& system = s.parsed.system;
    if (system == "HEAT" || system == "AIRCONDITIONING")
        return CheckHVAC(s, outcome);
    if (system == "AMBIENTTEMPERATURE" || system == "THERMOSTATTEMPERATURE")
        return CheckTemperatureReading(s, outcome);
    if (system == "FAN")
        return CheckFanOrMusic(s, outcome, kFanWords);
    if (system == "MUSIC")
        return CheckFanOrMusic(s, outcome, kMusicWords);
    if (system == "COMPUTER")
        return CheckAreaDevice(
            s, outcome, "computers",
            "Specific area (or 'ALL') must be indicated in order to operate or turn off computer(s).", "ON", "OFF",
            "Invalid; acceptable computer system commands are limited to 'ON', 'OFF', and 'SHOW'.");
    if (system == "COFFEE")
        return CheckAreaDevice(s, outcome, "coffee pots",
                               "Specific area (or 'ALL') must be indicated in order to brew coffee or clean pots.",
                               "BREW", "CLEAN",
                               "Invalid; acceptable coffee system commands are limited to 'BREW', 'CLEAN', and "
                               "'SHOW'.");
    if (system == "SECURITYSYSTEM")
        return CheckHouseDevice(s, outcome, "security system", "security system", "ON", "OFF",
                                "Invalid; acceptable security system commands are limited to 'ON', 'OFF', and "
                                "'SHOW'.");
    if (system == "GARAGEDOOR")
        return CheckHouseDevice(s, outcome, "garage door", "garage door", "OPEN", "CLOSE",
                                "Invalid; acceptable garage door commands are limited to 'OPEN', 'CLOSE', and "
                                "'SHOW'.");
    // Every system keyword has a group above; the executor answers anything else.
    return true;
}

} // namespace

void TInterpreterLinks::ValidateCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& house)
{
    if (parsed.systemCount != 1) {
        Refuse(outcome, "Invalid instruction.  Your instruction must identify exactly one system (such as 'heat', "
                        "'coffee', or 'fan').");
        return;
    }
    const Statement statement(parsed);
    if (CheckGroup(statement, outcome))
        ExecuteCommand(parsed, outcome, house);
}

} // namespace hc
