// Execution: carries a validated statement out on the house and composes
// the answer. Every failure is found before anything has changed.
#include <string>

#include "core/command/Interpreter.h"
#include "core/command/Statement.h"
#include "core/seams/Controls.h"

namespace hc {
namespace {

// Shows the new state on a console radio group. Disabled around the change,
// the group's click handler ignores it and submits nothing.
void ShowOnGroup(RadioGroup* group, int index)
{
    if (group == nullptr)
        return;
    group->SetEnabled(false);
    group->SetItemIndex(index);
    group->SetEnabled(true);
}

void ExecuteGarageDoor(const std::string& action, CommandOutcome& outcome, HouseContext& context)
{
    TGarageDoor& door = *context.house.GarageDoor;
    if (action == "CLOSE") {
        if (!door.IsOpen()) {
            outcome.response = "Garage Door already closed.";
        } else {
            door.CloseDoor();
            ShowOnGroup(context.garageGroup, 1);
            outcome.response = "Garage Door closed.";
        }
    } else if (action == "OPEN") {
        if (door.IsOpen()) {
            outcome.response = "Garage Door already open.";
        } else {
            door.OpenDoor();
            ShowOnGroup(context.garageGroup, 0);
            outcome.response = "Garage Door opened.";
        }
    } else if (action == "SHOW") {
        outcome.response = std::string("Garage Door is ") + (door.IsOpen() ? "open." : "closed.");
    }
}

void ExecuteSecurity(const std::string& action, CommandOutcome& outcome, HouseContext& context)
{
    TSecurity& security = *context.house.SecuritySystem;
    if (action == "ON") {
        if (security.IsActive()) {
            outcome.response = "Security system already on-line.";
        } else {
            security.Activate();
            ShowOnGroup(context.securityGroup, 0);
            outcome.response = "Security system activated.";
        }
    } else if (action == "OFF") {
        if (!security.IsActive()) {
            outcome.response = "Security system already disabled.";
        } else {
            security.Deactivate();
            ShowOnGroup(context.securityGroup, 1);
            outcome.response = "Security system disabled.";
        }
    } else if (action == "SHOW") {
        outcome.response =
            std::string("Security system is ") + (security.IsActive() ? "on-line." : "currently disabled.");
    }
}

// What a room rule tells the walk over the rooms.
enum class Next { Continue, Stop };

// Heating and air conditioning share one set of rules.
Next ExecuteHVAC(const Statement& s, TRoom& room, const std::string& areaText, CommandOutcome& outcome,
                 bool& modeChanged)
{
    const bool ac = s.parsed.system == "AIRCONDITIONING";
    THVAC& hvac = room.HVAC;
    if (!s.all && !room.HasHVAC) {
        Refuse(outcome, ac ? std::string("This space does not have an A/C system.")
                         : "Invalid command; " + room.DisplayName + " does not have a heating system.");
        return Next::Stop;
    }
    const char* const prefix = ac ? "A/C at " : "Heat at ";
    const auto answer = [&](const char* ending) { outcome.response.append(prefix).append(areaText).append(ending); };
    const auto modeOn = [&] { return ac ? hvac.IsACOn() : hvac.IsHeatOn(); };
    if (s.Is("ON")) {
        if (modeOn()) {
            answer(" is already on.");
        } else {
            ac ? hvac.TurnACOn() : hvac.TurnHeatOn();
            modeChanged = true;
            answer(" turned on.");
        }
    } else if (s.Is("OFF")) {
        if (!modeOn()) {
            answer(" is already off.");
        } else {
            hvac.TurnOff();
            modeChanged = true;
            answer(" turned off.");
        }
    } else if (s.Is("SET")) {
        hvac.SetThermostat(s.parsed.parameter);
        outcome.response.append("Thermostat temperature at ").append(areaText).append(" reset to ").append(s.Number()).append(" deg. F");
    } else if (s.Is("SHOW")) {
        outcome.response += "Thermostat temperature at " + room.DisplayName + " currently set to " +
                            std::to_string(hvac.GetThermostat()) + " deg. F;" +
                            (ac ? " A/C is currently " : " heat is currently ") + (modeOn() ? "on." : "off.");
        if (s.all)
            outcome.response = "To show status, you must identify specific space.";
    }
    return Next::Continue;
}

Next ExecuteAmbient(TRoom& room, CommandOutcome& outcome)
{
    outcome.response = "Current ambient temperature in " + room.DisplayName + " is " +
                       std::to_string(room.HVAC.GetAmbient()) + " degrees F.";
    return Next::Continue;
}

Next ExecuteThermostat(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    if (s.Is("SHOW")) {
        outcome.response = "Current thermostat temperature in " + room.DisplayName + " is " +
                           std::to_string(room.HVAC.GetThermostat()) + " degrees F.";
    } else if (s.Is("SET")) {
        room.HVAC.SetThermostat(s.parsed.parameter);
        // With ALL every room writes its answer in turn; assigning in place
        // keeps the one buffer.
        outcome.response.assign("Thermostat temperature at ")
            .append(room.DisplayName)
            .append(" set to ")
            .append(s.Number())
            .append(" degrees F.");
    }
    return Next::Continue;
}

// The texts and limits by which the music differs from the fan.
struct LevelDevice {
    const char* lacks;           // " does not have a fan."
    std::int32_t low, high;      // the appliance's own bounds
    std::string rangeText;
    const char* numberAction;    // SPEED or VOLUME
    std::string missingNumber;
    const char* showAll;
    const char* prefix;          // "Fan at "
    const char* switchedOn;
    const char* switchedOff;
    const char* setText;         // "Speed set to "
    const char* showMiddle;      // "; speed setting is "
};

// "1 and 3"
std::string Between(std::int32_t low, std::int32_t high)
{
    return std::to_string(low) + " and " + std::to_string(high);
}

const LevelDevice kFan{" does not have a fan.",
                       TFan::kLowestSpeed,
                       TFan::kHighestSpeed,
                       "Invalid command; speed parameter must be value between " +
                           Between(TFan::kLowestSpeed, TFan::kHighestSpeed) + ".",
                       "SPEED",
                       "'Speed' command must include a parameter value (between " +
                           Between(TFan::kLowestSpeed, TFan::kHighestSpeed) + ").",
                       "Unable to show status for all fans at once. ",
                       "Fan at ",
                       "Fan(s) switched on.",
                       "Fan(s) switched off.",
                       "Speed set to ",
                       "; speed setting is "};
const LevelDevice kMusic{" does not have music.",
                         TMusic::kLowestVolume,
                         TMusic::kHighestVolume,
                         "Invalid command; volume parameter must be value between " +
                             Between(TMusic::kLowestVolume, TMusic::kHighestVolume) + ".",
                         "VOLUME",
                         "'Volume' command must include a parameter value (between " +
                             Between(TMusic::kLowestVolume, TMusic::kHighestVolume) + ").",
                         "Unable to show status for music at all areas at once. ",
                         "Music at ",
                         "Music switched on.",
                         "Music switched off.",
                         "Volume set to ",
                         "; volume setting is "};

// Fan and music: on/off, a level within its range, or the state shown.
template <typename Device>
Next ExecuteLevel(const Statement& s, TRoom& room, bool hasDevice, Device& device, std::int32_t level,
                  const LevelDevice& w, CommandOutcome& outcome)
{
    const ParsedCommand& p = s.parsed;
    if (!s.all && !hasDevice) {
        Refuse(outcome, "Invalid command; " + room.DisplayName + w.lacks);
        return Next::Stop;
    }
    if (p.parameterCount >= 1 && (p.parameter < w.low || p.parameter > w.high)) {
        Refuse(outcome, w.rangeText);
        return Next::Stop;
    }
    if (s.Is(w.numberAction) && p.parameterCount == 0) {
        Refuse(outcome, w.missingNumber);
        return Next::Stop;
    }
    if (s.Is("SHOW") && s.all) {
        Refuse(outcome, w.showAll);
        return Next::Stop;
    }
    if (s.Is("ON") && !s.all && device.IsOn()) {
        outcome.response = std::string(w.prefix) + room.DisplayName + " is already on.";
        return Next::Stop;
    }
    if (s.Is("ON")) {
        device.TurnOn();
        outcome.response = w.switchedOn;
        return Next::Continue;
    }
    if (s.Is("OFF") && !s.all && !device.IsOn()) {
        outcome.response = std::string(w.prefix) + room.DisplayName + " is already off.";
        return Next::Stop;
    }
    if (s.Is("OFF")) {
        device.TurnOff();
        outcome.response = w.switchedOff;
        return Next::Continue;
    }
    if (s.Is(w.numberAction) || p.parameterCount == 1) {
        device.SetState(device.IsOn(), p.parameter);
        outcome.response = w.setText + s.Number() + ".";
        return Next::Continue;
    }
    if (s.Is("SHOW")) {
        outcome.response = std::string(w.prefix) + room.DisplayName + " is " + (device.IsOn() ? "on" : "off") +
                           w.showMiddle + std::to_string(level) + ".";
    }
    return Next::Continue;
}

Next ExecuteComputer(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    TComputer& computer = room.Computer;
    if (!s.all && !room.HasComputer) {
        Refuse(outcome, "Invalid command; " + room.DisplayName + " does not have computer.");
        return Next::Stop;
    }
    if (s.Is("SHOW") && s.all) {
        Refuse(outcome, "Unable to show status for computers at all areas at once. ");
        return Next::Stop;
    }
    if (s.Is("ON") && !s.all && computer.IsOn()) {
        outcome.response = "Computer at " + room.DisplayName + " is already on.";
        return Next::Stop;
    }
    if (s.Is("ON")) {
        computer.TurnOn();
        outcome.response = "Computer switched on.";
        return Next::Continue;
    }
    if (s.Is("OFF") && !s.all && !computer.IsOn()) {
        outcome.response = "Computer at " + room.DisplayName + " is already off.";
        return Next::Stop;
    }
    if (s.Is("OFF")) {
        computer.TurnOff();
        outcome.response = "Computer switched off.";
        return Next::Continue;
    }
    if (s.Is("SHOW"))
        outcome.response = "Computer at " + room.DisplayName + " is " + (computer.IsOn() ? "on." : "off.");
    return Next::Continue;
}

Next ExecuteCoffee(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    TCoffee& pot = room.Coffee;
    if (!s.all && !room.HasCoffee) {
        Refuse(outcome, "Invalid command; " + room.DisplayName + " does not have coffee.");
        return Next::Stop;
    }
    if (s.Is("SHOW") && s.all) {
        Refuse(outcome, "Unable to show status for coffee pots at all areas at once. ");
        return Next::Stop;
    }
    if (s.Is("BREW")) {
        pot.Brew();
        outcome.response = "Coffee brewed.";
        return Next::Continue;
    }
    if (s.Is("CLEAN") && !s.all && !pot.IsBrewed()) {
        outcome.response = "Coffee pot at " + room.DisplayName + " is already cleaned and ready.";
        return Next::Stop;
    }
    if (s.Is("CLEAN")) {
        pot.Clean();
        outcome.response = "Coffee pot cleaned; ready to make new pot.";
        return Next::Continue;
    }
    if (s.Is("SHOW")) {
        outcome.response = "Coffee at " + room.DisplayName +
                           (pot.IsBrewed() ? " is brewed; age of coffee is " + std::to_string(pot.GetAge()) +
                                                 " minutes."
                                           : std::string(" not ready, but pot is cleaned and ready for brewing."));
    }
    return Next::Continue;
}

// Every room-level system has its failures ahead of its changes, so a
// failing rule ends the statement before the first room was touched -
// except where the rule only applies to a named room, which is one room.
Next ExecuteRoom(const Statement& s, TRoom& room, CommandOutcome& outcome, bool& modeChanged)
{
    const std::string& system = s.parsed.system;
    static const std::string kAllAreas = "all areas";
    const std::string& areaText = s.all ? kAllAreas : room.DisplayName;
    if (system == "AIRCONDITIONING" || system == "HEAT")
        return ExecuteHVAC(s, room, areaText, outcome, modeChanged);
    if (system == "AMBIENTTEMPERATURE")
        return ExecuteAmbient(room, outcome);
    if (system == "THERMOSTATTEMPERATURE")
        return ExecuteThermostat(s, room, outcome);
    if (system == "FAN")
        return ExecuteLevel(s, room, room.HasFan, room.Fan, room.Fan.GetSpeed(), kFan, outcome);
    if (system == "MUSIC")
        return ExecuteLevel(s, room, room.HasMusic, room.Music, room.Music.GetVolume(), kMusic, outcome);
    if (system == "COMPUTER")
        return ExecuteComputer(s, room, outcome);
    if (system == "COFFEE")
        return ExecuteCoffee(s, room, outcome);
    return Next::Stop;
}

} // namespace

void TInterpreterLinks::ExecuteCommand(const ParsedCommand& parsed, CommandOutcome& outcome, HouseContext& context)
{
    if (parsed.systemCount == 0) {
        Refuse(outcome, "Invalid command.  You must identify a system by name (e.g., 'coffee', 'heat, etc.)");
        return;
    }
    if (parsed.systemCount > 1) {
        Refuse(outcome, "Invalid command.  Only one system should be identified.");
        return;
    }
    const Statement statement(parsed);
    const std::string& area = statement.area;
    const std::string& action = statement.action;

    if (parsed.system == "GARAGEDOOR") {
        ExecuteGarageDoor(action, outcome, context);
        return;
    }
    if (parsed.system == "SECURITYSYSTEM") {
        ExecuteSecurity(action, outcome, context);
        return;
    }

    outcome.response.clear();
    bool modeChanged = false;
    for (TRoom* room = context.house.RoomList; room != nullptr; room = room->Next) {
        if (!statement.all && room->RoomKeyword != area)
            continue;
        if (statement.all && action != "SHOW")
            outcome.response.clear();
        if (ExecuteRoom(statement, *room, outcome, modeChanged) == Next::Stop)
            return;
    }

    // Switching a mode in every room is answered for the house as a whole:
    // "turned" when any room changed, "already" only when none did.
    const bool hvac = parsed.system == "AIRCONDITIONING" || parsed.system == "HEAT";
    if (hvac && statement.all && (action == "ON" || action == "OFF") && outcome.ok) {
        const std::string prefix = parsed.system == "AIRCONDITIONING" ? "A/C at " : "Heat at ";
        const bool on = action == "ON";
        outcome.response = prefix + "all areas" +
                           (modeChanged ? (on ? " turned on." : " turned off.")
                                        : (on ? " is already on." : " is already off."));
    }
}

} // namespace hc
