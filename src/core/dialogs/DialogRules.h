#pragma once
// The statements each device dialog composes, as plain functions of its
// controls' values and the appliance's present state, and the checks that
// decide whether a widget click opens a dialog at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/house/Room.h"

namespace hc {

// One blank, the room keyword in lower case, one blank: " kitchen ".
std::string RoomPart(const TRoom& room);

// Thermostat dialog: the item selected in Settings.
enum class ThermostatMode { Off = 0, Heat = 1, AirConditioning = 2 };
// Reads settingText as a whole number; when it is none, nothing is composed.
std::vector<std::string> ComposeThermostat(ThermostatMode selected, std::string_view settingText, const THVAC& hvac,
                                           const std::string& roomPart);
// The same for a radio group without a selection: only the setting itself
// can then differ. A filled dialog always has a selection.
std::vector<std::string> ComposeThermostat(std::optional<ThermostatMode> selected, std::string_view settingText,
                                           const THVAC& hvac, const std::string& roomPart);

// Fan dialog: Power "On" or "Off"; speed 1 to 3, none when no item is selected.
std::vector<std::string> ComposeFan(bool powerOn, std::optional<int> speed, const TFan& fan,
                                    const std::string& roomPart);

// Music dialog: "Music On" or "Music Off"; the track bar's position.
std::vector<std::string> ComposeMusic(bool musicOn, int volume, const TMusic& music, const std::string& roomPart);

// Computer dialog: "On" or "Off" selected, none when no item is.
std::vector<std::string> ComposeComputer(std::optional<bool> powerOn, const TComputer& computer,
                                         const std::string& roomPart);

// Coffee dialog: the lower-case keyword joined with the action text.
std::string BrewStatement(const TRoom& room);
std::string CleanStatement(const TRoom& room);

// The five device dialogs, in the order the console creates them.
enum class DeviceDialog { Thermostat, Fan, Music, Computer, Coffee };

// "HVAC", "Fan", "Music", "Computer" or "Coffee".
std::string_view DeviceWord(DeviceDialog dialog);
// The room's Has... flag for the dialog's device.
bool RoomHasDevice(const TRoom& room, DeviceDialog dialog);

// What a widget click does with a hidden dialog, before anything is filled;
// a shown dialog ignores the click before it looks the room up.
struct OpeningDecision {
    enum class Action {
        ShowMessage,  // CurrentRoom := the room looked up; show message; stay hidden
        Open,         // CurrentRoom := the room; caption, fill, show, disable the console
    };
    Action action = Action::ShowMessage;
    std::string message;  // only for ShowMessage
};

// room is what getRoomFromIcon returned for the clicked widget (null for none).
OpeningDecision DecideOpening(DeviceDialog dialog, const TRoom* room);

} // namespace hc
