#pragma once
// What the device dialogs share: the room part of their statements, the
// coffee dialog's two statements, and the checks that decide whether a
// widget click opens a dialog at all. Each dialog's own composition is
// declared with its controls.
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
        ShowMessage, // CurrentRoom := the room looked up; show message; stay hidden
        Open,        // CurrentRoom := the room; caption, fill, show, disable the console
    };
    Action action = Action::ShowMessage;
    std::string message; // only for ShowMessage
};

// room is what getRoomFromIcon returned for the clicked widget (null for none).
OpeningDecision DecideOpening(DeviceDialog dialog, const TRoom* room);

} // namespace hc
