#pragma once
// What a step may change, in a form cheap to take and compare: each room's
// appliances as plain values, each widget's caption and glyph, the door, the
// security system and their radio groups. The fuzzer takes it around the
// statements that must change nothing, and per room to tell which rooms a
// step touched, instead of writing out the whole house as text.
#include <cstdint>
#include <string>
#include <vector>

#include "core/seams/Controls.h"
#include "core/seams/Picture.h"

namespace hc {

class HouseSystem;
class TRoom;

namespace fuzz {

struct RoomState {
    bool acOn = false;
    bool heatOn = false;
    std::int32_t thermostat = 0;
    std::int32_t ambient = 0;
    bool fanOn = false;
    std::int32_t speed = 0;
    bool musicOn = false;
    std::int32_t volume = 0;
    bool computerOn = false;
    bool brewed = false;
    std::int32_t age = 0;
    bool operator==(const RoomState&) const = default;
};

RoomState RoomStateOf(const TRoom& room);

struct WidgetState {
    std::string caption;
    Picture glyph = Picture::None;
    bool operator==(const WidgetState&) const = default;
};

struct HouseState {
    std::vector<RoomState> rooms;
    std::vector<WidgetState> widgets; // the console's, in a fixed order
    bool doorOpen = false;
    bool securityActive = false;
    int garageItem = 0;
    int securityItem = 0;
    bool garageEnabled = false;
    bool securityEnabled = false;
    bool operator==(const HouseState&) const = default;
};

// Fills state (reusing its storage) from the system; widgets are the
// console's recording widgets in the order the caller keeps them.
void TakeState(HouseSystem& system, const std::vector<const RecordingWidget*>& widgets, HouseState& state);

// Whether the system still stands as state was taken from it: the items
// TakeState takes, compared where they stand instead of copied.
bool StateHolds(HouseSystem& system, const std::vector<const RecordingWidget*>& widgets, const HouseState& state);

// The first item in which two states differ, in words, for a failure.
std::string FirstChange(const HouseState& before, const HouseState& after);

} // namespace fuzz
} // namespace hc
