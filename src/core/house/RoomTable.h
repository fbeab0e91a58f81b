#pragma once
// The built-in house: the room table in build order and the widget table in
// binding order, as constant data.
#include <array>
#include <string_view>

#include "house/Room.h"

namespace hc {

struct RoomRow {
    std::string_view displayName;
    std::string_view keyword;
    RoomState state;
};

// Widget names are the console's control names; "" where the room has none.
struct WidgetRow {
    std::string_view room;
    std::string_view hvac;
    std::string_view fan;
    std::string_view music;
    std::string_view computer;
    std::string_view coffee;
};

extern const std::array<RoomRow, 18> kRoomTable;
extern const std::array<WidgetRow, 18> kWidgetTable;

} // namespace hc
