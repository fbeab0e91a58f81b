#pragma once
// The statements each device dialog composes, as plain functions of its
// controls' values and the appliance's present state.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "house/Room.h"

namespace hc {

// One blank, the room keyword in lower case, one blank: " kitchen ".
std::string RoomPart(const TRoom& room);

// Thermostat dialog: the item selected in Settings.
enum class ThermostatMode { Off = 0, Heat = 1, AirConditioning = 2 };
std::vector<std::string> ComposeThermostat(ThermostatMode selected, std::string_view settingText, const THVAC& hvac,
                                           const std::string& roomPart);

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

} // namespace hc
