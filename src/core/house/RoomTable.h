#pragma once
// The built-in house: the room table in build order and the widget table in
// binding order, as constant data.
#include <array>
#include <string_view>

#include "core/house/Room.h"
#include "core/seams/Controls.h"

namespace hc {

struct RoomRow {
    std::string_view displayName;
    std::string_view keyword;
    RoomState state;
};

// Widget names are the console's control names; "" where the room has none.
struct WidgetRow {
    std::string_view room;
    std::array<std::string_view, kWidgetKinds> widgets;  // by WidgetKind

    std::string_view Widget(WidgetKind kind) const { return widgets[static_cast<std::size_t>(kind)]; }
};

extern const std::array<RoomRow, 18> kRoomTable;
extern const std::array<WidgetRow, 18> kWidgetTable;

} // namespace hc
