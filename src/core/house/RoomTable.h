#pragma once
// The built-in house: the room table in build order and the widget table in
// binding order, as constant data.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/house/Room.h"
#include "core/seams/Controls.h"

namespace hc {

struct RoomRow {
    std::string_view displayName;
    std::string_view keyword;
    RoomState state;
};

inline constexpr std::size_t kRooms = 18;

// Each room's row of the room table, in build order: the widget table names
// its rooms by these, so that a room's display name is written once.
// clang-format off
enum class RoomPlace : std::size_t {
    Bedroom1, Bedroom2, Bedroom3, Bedroom4, Bedroom5,
    Bathroom1, Bathroom2, Bathroom3, Bathroom4, Bathroom5,
    EntertainmentRoom, LivingRoom, Office, Library, Kitchen, DiningRoom, BasketballCourt, Pool,
};
// clang-format on

extern const std::array<RoomRow, kRooms> kRoomTable;

inline const RoomRow& RoomAt(RoomPlace place)
{
    return kRoomTable[static_cast<std::size_t>(place)];
}

// Widget names are the console's control names; "" where the room has none.
struct WidgetRow {
    RoomPlace room;
    std::array<std::string_view, kWidgetKinds> widgets; // by WidgetKind

    std::string_view Widget(WidgetKind kind) const { return widgets[static_cast<std::size_t>(kind)]; }
    // What the binding and the console's panels know the room by.
    std::string_view RoomName() const { return RoomAt(room).displayName; }
};

extern const std::array<WidgetRow, kRooms> kWidgetTable;

} // namespace hc
