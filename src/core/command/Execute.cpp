// Execution: carries a validated statement out on the house and composes
// the answer. Every failure is found before anything has changed.
#include <string>
#include <string_view>

#include "core/command/SystemRules.h"
#include "core/seams/Controls.h"

namespace hc {
namespace {

// Shows the new state on a console radio group. Disabled around the change,
// the group's click handler ignores it and submits nothing.
void ShowOnGroup(RadioGroup* group, int index)
{
    // The door or security system has already been switched when this is called, so without a
    // group there is simply nothing left to show.
    if (group == nullptr)
        return;
    group->SetEnabled(false);
    group->SetItemIndex(index);
    // Enabled whatever the group was before the call, so a group that was disabled beforehand
    // comes out enabled.
    group->SetEnabled(true);
}

// What a room rule tells the walk over the rooms.
enum class Next { Continue, Stop };

// With ALL, the answer is begun again at every room but for SHOW: only the
// last room's stands, and the others need not compose one.
bool AnswerStands(const Statement& s, const TRoom& room)
{
    // Next is null only at the tail of the room list. A statement for one named area composes its
    // answer in that room, wherever it stands in the list.
    return !s.all || s.Is(ActionWord::Show) || room.Next == nullptr;
}

// One room of the area; areaText is its display name, or "all areas".
using RoomRule = Next (*)(const Statement& s, TRoom& room, const std::string& areaText, CommandOutcome& outcome,
                          bool& modeChanged);

// Every room of the area, Pool first and Bedroom 1 last. With ALL, every
// answer but SHOW's starts again at each room, so the last room's stands.
// False when a rule stopped the statement.
bool InRooms(const Statement& s, CommandOutcome& outcome, HouseContext& context, RoomRule rule, bool& modeChanged)
{
    // A std::string and not a literal, because rules take areaText as a reference to one; static,
    // so it is built once.
    static const std::string kAllAreasText = "all areas";
    outcome.response.clear();
    for (TRoom* room = context.house.RoomList; room != nullptr; room = room->Next) {
        // A named area that matches no room skips them all: the walk ends with an empty response
        // and still returns true.
        if (!s.all && room->RoomKeyword != s.area)
            continue;
        if (s.all && !s.Is(ActionWord::Show))
            outcome.response.clear();
        // Stop ends the walk but undoes nothing, so a rule must decide to stop before it changes a
        // room. Under ALL, that means at the first room.
        if (rule(s, *room, s.all ? kAllAreasText : room->DisplayName, outcome, modeChanged) == Next::Stop)
            return false;
        // Keywords are unique: a named area is one room.
        if (!s.all)
            return true;
    }
    return true;
}

// A rule that needs only the statement, the room and the outcome.
template <Next (*Rule)(const Statement&, TRoom&, CommandOutcome&)>
void InRooms(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    // Only the heating and air conditioning rule reports a mode change; here the flag just fills
    // the parameter and is dropped.
    bool modeChanged = false;
    // Rule is a template argument, so the lambda captures nothing and converts to the plain
    // function pointer RoomRule. The returned bool is ignored: a rule that stopped has already
    // left its answer in the outcome.
    InRooms(
        s, outcome, context,
        [](const Statement& st, TRoom& room, const std::string&, CommandOutcome& out, bool&) {
            return Rule(st, room, out);
        },
        modeChanged);
}

// --- heating and air conditioning ----------------------------------------

struct HVACWords {
    bool ac;
    std::string_view prefix; // "A/C at "
    std::string_view modeIs; // " A/C is currently "
};
constexpr HVACWords kAirConditioning{true, "A/C at ", " A/C is currently "};
constexpr HVACWords kHeat{false, "Heat at ", " heat is currently "};

template <const HVACWords& W>
Next HVACInRoom(const Statement& s, TRoom& room, const std::string& areaText, CommandOutcome& outcome,
                bool& modeChanged)
{
    THVAC& hvac = room.HVAC;
    if (!s.all && !room.HasHVAC) {
        if (W.ac)
            Refuse(outcome, "This space does not have an A/C system.");
        else
            Refuse(outcome, "Invalid command; " + room.DisplayName + " does not have a heating system.");
        return Next::Stop;
    }
    // ON and OFF for ALL are answered for the house as a whole, at the end.
    const bool stands = AnswerStands(s, room) && !(s.all && (s.Is(ActionWord::On) || s.Is(ActionWord::Off)));
    const auto answer = [&](std::string_view ending) {
        if (stands)
            outcome.response.append(W.prefix).append(areaText).append(ending);
    };
    const auto modeOn = [&] { return W.ac ? hvac.IsACOn() : hvac.IsHeatOn(); };
    switch (s.actionWord) {
    case ActionWord::On:
        if (modeOn()) {
            answer(" is already on.");
        } else {
            W.ac ? hvac.TurnACOn() : hvac.TurnHeatOn();
            modeChanged = true;
            answer(" turned on.");
        }
        break;
    case ActionWord::Off:
        if (!modeOn()) {
            answer(" is already off.");
        } else {
            hvac.TurnOff();
            modeChanged = true;
            answer(" turned off.");
        }
        break;
    case ActionWord::Set:
        hvac.SetThermostat(s.parsed.parameter);
        if (stands) {
            outcome.response.append("Thermostat temperature at ")
                .append(areaText)
                .append(" reset to ")
                .append(s.Number())
                .append(" deg. F");
        }
        break;
    case ActionWord::Show:
        if (s.all) {
            outcome.response = "To show status, you must identify specific space.";
        } else {
            outcome.response.append("Thermostat temperature at ")
                .append(room.DisplayName)
                .append(" currently set to ")
                .append(std::to_string(hvac.GetThermostat()))
                .append(" deg. F;")
                .append(W.modeIs)
                .append(modeOn() ? "on." : "off.");
        }
        break;
    default: break;
    }
    return Next::Continue;
}

template <const HVACWords& W>
void ExecuteHVAC(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    bool modeChanged = false;
    if (!InRooms(s, outcome, context, HVACInRoom<W>, modeChanged))
        return;
    // Switching a mode in every room is answered for the house as a whole:
    // "turned" when any room changed, "already" only when none did.
    if (s.all && (s.Is(ActionWord::On) || s.Is(ActionWord::Off))) {
        const bool on = s.Is(ActionWord::On);
        outcome.response.assign(W.prefix)
            .append("all areas")
            .append(modeChanged ? (on ? " turned on." : " turned off.")
                                : (on ? " is already on." : " is already off."));
    }
}

// --- temperature readings ------------------------------------------------

Next AmbientInRoom(const Statement&, TRoom& room, CommandOutcome& outcome)
{
    // Assigned, so under ALL each room replaces the one before and the last room's reading is
    // left. The action word is not looked at.
    outcome.response.assign("Current ambient temperature in ")
        .append(room.DisplayName)
        .append(" is ")
        .append(std::to_string(room.HVAC.GetAmbient()))
        .append(" degrees F.");
    return Next::Continue;
}

Next ThermostatInRoom(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    // As with the ambient reading, SHOW for ALL overwrites room by room and ends with the last
    // room's temperature.
    if (s.Is(ActionWord::Show)) {
        outcome.response.assign("Current thermostat temperature in ")
            .append(room.DisplayName)
            .append(" is ")
            .append(std::to_string(room.HVAC.GetThermostat()))
            .append(" degrees F.");
    } else if (s.Is(ActionWord::Set)) {
        room.HVAC.SetThermostat(s.parsed.parameter);
        if (AnswerStands(s, room)) {
            outcome.response.assign("Thermostat temperature at ")
                .append(room.DisplayName)
                .append(" set to ")
                .append(s.Number())
                .append(" degrees F.");
        }
    }
    return Next::Continue;
}

// --- fan, music, computer, coffee: devices switched on and off ----------

// The texts and the parts of a room device that its rules read. A device
// with a level (fan, music) adds its number rules; the coffee pot's "on"
// is brewing, which is never "already" done.
template <typename Device>
struct SwitchRow {
    Device TRoom::*device;
    bool TRoom::*has;
    std::string_view lacks;   // " does not have a fan."
    std::string_view showAll; // SHOW for ALL is refused with it
    ActionWord onAction;
    ActionWord offAction;
    bool (Device::*isOn)() const;
    void (Device::*turnOn)();
    void (Device::*turnOff)();
    std::string_view prefix;    // "Fan at ", before the display name
    std::string_view alreadyOn; // null: never already on
    std::string_view alreadyOff;
    std::string_view switchedOn;
    std::string_view switchedOff;
    void (*show)(const TRoom& room, const Device& device, std::string& response);
};

// The number rules of a device with a level.
struct LevelRow {
    std::string rangeText;
    ActionWord levelAction; // SPEED or VOLUME
    std::string missingNumber;
    std::string_view setText; // "Speed set to "
};

template <typename Device>
Next SwitchInRoom(const Statement& s, TRoom& room, const SwitchRow<Device>& w, const LevelRow* level,
                  CommandOutcome& outcome)
{
    const ParsedCommand& p = s.parsed;
    // A reference into the room itself, so the calls below change the house and not a copy.
    Device& device = room.*w.device;
    if (!s.all && !(room.*w.has)) {
        Refuse(outcome, std::string("Invalid command; ").append(room.DisplayName).append(w.lacks));
        return Next::Stop;
    }
    // Decided at compile time. For a device without GetLevel the block is dropped, so it needs no
    // level limits and its null level row is never read.
    if constexpr (requires(const Device& d) { d.GetLevel(); }) {
        // Tested before any switching and whatever the action word, so a number out of range
        // leaves the device as it was. This test and the two refusals after it depend on the
        // statement alone: under ALL they strike at the first room, before any room has changed.
        if (p.parameterCount >= 1 && (p.parameter < Device::kLowestLevel || p.parameter > Device::kHighestLevel)) {
            Refuse(outcome, level->rangeText);
            return Next::Stop;
        }
        if (s.Is(level->levelAction) && p.parameterCount == 0) {
            Refuse(outcome, level->missingNumber);
            return Next::Stop;
        }
    }
    // One room's SHOW goes on to the end of the function; for ALL it ends here at the first room.
    if (s.Is(ActionWord::Show) && s.all) {
        Refuse(outcome, w.showAll);
        return Next::Stop;
    }
    if (s.Is(w.onAction)) {
        // The "already" answer is for a named room only; under ALL, turnOn is called on every
        // device, on or not. The coffee pot's text is empty, so BREW on a brewed pot calls Brew
        // again and answers "Coffee brewed."
        if (!w.alreadyOn.empty() && !s.all && (device.*w.isOn)()) {
            outcome.response.assign(w.prefix).append(room.DisplayName).append(w.alreadyOn);
            return Next::Stop;
        }
        (device.*w.turnOn)();
        // The text names no room, so under ALL the last room's answer serves for the whole house.
        outcome.response = w.switchedOn;
        return Next::Continue;
    }
    if (s.Is(w.offAction)) {
        if (!s.all && !(device.*w.isOn)()) {
            outcome.response.assign(w.prefix).append(room.DisplayName).append(w.alreadyOff);
            return Next::Stop;
        }
        (device.*w.turnOff)();
        outcome.response = w.switchedOff;
        return Next::Continue;
    }
    if constexpr (requires(const Device& d) { d.GetLevel(); }) {
        // The on and off actions have returned by now. Any other action word that comes with
        // exactly one number sets the level too, not just SPEED or VOLUME.
        if (s.Is(level->levelAction) || p.parameterCount == 1) {
            // The present on/off state is passed back in, so only the level changes: a fan that is
            // off, given speed 3, stays off and answers "Speed set to 3."
            device.SetState(device.IsOn(), p.parameter);
            outcome.response.assign(level->setText).append(s.Number()).append(".");
            return Next::Continue;
        }
    }
    // ALL was refused above, so this describes a single named room.
    if (s.Is(ActionWord::Show))
        w.show(room, device, outcome.response);
    return Next::Continue;
}

// "1 and 3"
std::string Between(std::int32_t low, std::int32_t high)
{
    return std::to_string(low) + " and " + std::to_string(high);
}

template <typename Device>
LevelRow MakeLevelRow(const char* rangeWord, ActionWord levelAction, const char* numberWord, const char* setText)
{
    const std::string between = Between(Device::kLowestLevel, Device::kHighestLevel);
    return {
        std::string("Invalid command; ") + rangeWord + " parameter must be value between " + between + ".", levelAction,
        std::string("'") + numberWord + "' command must include a parameter value (between " + between + ").", setText};
}

// "Fan at Kitchen is on; speed setting is 3."
template <typename Device>
void ShowLevel(std::string& response, std::string_view prefix, const TRoom& room, const Device& device,
               std::string_view middle)
{
    response.assign(prefix)
        .append(room.DisplayName)
        .append(" is ")
        .append(device.IsOn() ? "on" : "off")
        .append(middle)
        .append(std::to_string(device.GetLevel()))
        .append(".");
}

// clang-format off
const SwitchRow<TFan> kFan{
    &TRoom::Fan, &TRoom::HasFan, " does not have a fan.", "Unable to show status for all fans at once. ",
    ActionWord::On, ActionWord::Off, &TFan::IsOn, &TFan::TurnOn, &TFan::TurnOff,
    "Fan at ", " is already on.", " is already off.", "Fan(s) switched on.", "Fan(s) switched off.",
    [](const TRoom& room, const TFan& fan, std::string& response) {
        // The lambda must capture nothing to fit the show pointer and is not handed the row, so
        // the prefix is repeated here and has to match the one above.
        ShowLevel(response, "Fan at ", room, fan, "; speed setting is ");
    }};
// clang-format on
const LevelRow kFanLevel = MakeLevelRow<TFan>("speed", ActionWord::Speed, "Speed", "Speed set to ");

// clang-format off
const SwitchRow<TMusic> kMusic{
    &TRoom::Music, &TRoom::HasMusic, " does not have music.",
    "Unable to show status for music at all areas at once. ", ActionWord::On, ActionWord::Off, &TMusic::IsOn,
    &TMusic::TurnOn, &TMusic::TurnOff, "Music at ", " is already on.", " is already off.", "Music switched on.",
    "Music switched off.",
    [](const TRoom& room, const TMusic& music, std::string& response) {
        ShowLevel(response, "Music at ", room, music, "; volume setting is ");
    }};
// clang-format on
const LevelRow kMusicLevel = MakeLevelRow<TMusic>("volume", ActionWord::Volume, "Volume", "Volume set to ");

// clang-format off
const SwitchRow<TComputer> kComputer{
    &TRoom::Computer, &TRoom::HasComputer, " does not have computer.",
    "Unable to show status for computers at all areas at once. ", ActionWord::On, ActionWord::Off,
    &TComputer::IsOn, &TComputer::TurnOn, &TComputer::TurnOff, "Computer at ", " is already on.",
    " is already off.", "Computer switched on.", "Computer switched off.",
    [](const TRoom& room, const TComputer& computer, std::string& response) {
        response.assign("Computer at ").append(room.DisplayName).append(" is ").append(computer.IsOn() ? "on." : "off.");
    }};
// clang-format on

// clang-format off
const SwitchRow<TCoffee> kCoffee{
    &TRoom::Coffee, &TRoom::HasCoffee, " does not have coffee.",
    "Unable to show status for coffee pots at all areas at once. ", ActionWord::Brew, ActionWord::Clean,
    &TCoffee::IsBrewed, &TCoffee::Brew, &TCoffee::Clean, "Coffee pot at ", {},
    " is already cleaned and ready.", "Coffee brewed.", "Coffee pot cleaned; ready to make new pot.",
    [](const TRoom& room, const TCoffee& pot, std::string& response) {
        response.assign("Coffee at ").append(room.DisplayName);
        // The age is asked for and shown only when the pot is brewed.
        if (pot.IsBrewed())
            response.append(" is brewed; age of coffee is ").append(std::to_string(pot.GetAge())).append(" minutes.");
        else
            response.append(" not ready, but pot is cleaned and ready for brewing.");
    }};
// clang-format on

Next FanInRoom(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    return SwitchInRoom(s, room, kFan, &kFanLevel, outcome);
}
Next MusicInRoom(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    return SwitchInRoom(s, room, kMusic, &kMusicLevel, outcome);
}
Next ComputerInRoom(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    return SwitchInRoom(s, room, kComputer, nullptr, outcome);
}
Next CoffeeInRoom(const Statement& s, TRoom& room, CommandOutcome& outcome)
{
    return SwitchInRoom(s, room, kCoffee, nullptr, outcome);
}

} // namespace

void ExecuteHeat(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    // Heat and A/C go through ExecuteHVAC because their answer for ALL needs the modeChanged flag
    // after the walk, which the InRooms template discards.
    ExecuteHVAC<kHeat>(s, outcome, context);
}

void ExecuteAirConditioning(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    ExecuteHVAC<kAirConditioning>(s, outcome, context);
}

void ExecuteAmbientTemperature(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    InRooms<AmbientInRoom>(s, outcome, context);
}

void ExecuteThermostatTemperature(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    InRooms<ThermostatInRoom>(s, outcome, context);
}

void ExecuteFan(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    InRooms<FanInRoom>(s, outcome, context);
}

void ExecuteMusic(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    InRooms<MusicInRoom>(s, outcome, context);
}

void ExecuteComputer(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    InRooms<ComputerInRoom>(s, outcome, context);
}

void ExecuteCoffee(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    InRooms<CoffeeInRoom>(s, outcome, context);
}

void ExecuteGarageDoor(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    TGarageDoor& door = *context.house.GarageDoor;
    switch (s.actionWord) {
    case ActionWord::Close:
        if (!door.IsOpen()) {
            outcome.response = "Garage Door already closed.";
        } else {
            door.CloseDoor();
            ShowOnGroup(context.garageGroup, 1);
            outcome.response = "Garage Door closed.";
        }
        break;
    case ActionWord::Open:
        if (door.IsOpen()) {
            outcome.response = "Garage Door already open.";
        } else {
            door.OpenDoor();
            ShowOnGroup(context.garageGroup, 0);
            outcome.response = "Garage Door opened.";
        }
        break;
    case ActionWord::Show:
        outcome.response.assign("Garage Door is ").append(door.IsOpen() ? "open." : "closed.");
        break;
    default: break;
    }
}

void ExecuteSecuritySystem(const Statement& s, CommandOutcome& outcome, HouseContext& context)
{
    TSecurity& security = *context.house.SecuritySystem;
    switch (s.actionWord) {
    case ActionWord::On:
        if (security.IsActive()) {
            outcome.response = "Security system already on-line.";
        } else {
            security.Activate();
            ShowOnGroup(context.securityGroup, 0);
            outcome.response = "Security system activated.";
        }
        break;
    case ActionWord::Off:
        if (!security.IsActive()) {
            outcome.response = "Security system already disabled.";
        } else {
            security.Deactivate();
            ShowOnGroup(context.securityGroup, 1);
            outcome.response = "Security system disabled.";
        }
        break;
    case ActionWord::Show:
        outcome.response.assign("Security system is ").append(security.IsActive() ? "on-line." : "currently disabled.");
        break;
    default: break;
    }
}

} // namespace hc
