#pragma once
// Where every control of the console stands, in pixels from the top-left
// corner of the window's client area (a panel's children: from the panel's
// corner). The layout does not stretch: a larger window leaves it top-left.
#include <array>
#include <string_view>

#include "core/console/WidgetDesign.h"
#include "core/seams/Controls.h"
#include "core/seams/Picture.h"

namespace hcgui {

struct Box {
    int left;
    int top;
    int width;
    int height;
};

// The four panel shapes; the x of each widget kind, -1 where the shape has
// no place for one. Which widgets a room really has is the widget table's.
struct PanelShape {
    int width;
    int labelWidth;
    std::array<int, 5> widgetLeft; // by hc::WidgetKind
};

inline constexpr PanelShape kBedroomShape{305, 97, {112, 160, 232, -1, -1}};
inline constexpr PanelShape kBathroomShape{233, 97, {112, -1, 160, -1, -1}};
inline constexpr PanelShape kWideShape{537, 177, {192, 240, 312, 384, 448}};
inline constexpr PanelShape kMediumShape{385, 177, {192, 240, 312, -1, -1}};

inline constexpr int kPanelHeight = 33;
inline constexpr Box kRoomLabel{8, 6, 0, 25}; // width: the shape's
inline constexpr int kWidgetTop = 4;
inline constexpr int kWidgetHeight = 25;
// By hc::WidgetKind: HVAC, fan, music, computer, coffee.
inline constexpr std::array<int, 5> kWidgetWidth{41, 65, 65, 57, 81};

// The room label is a fixed text of the screen, not read from the house
// (the Pool's ends with a blank); room names the widget table's row.
struct RoomPanelRow {
    std::string_view panel;
    std::string_view label;
    std::string_view room;
    int left;
    int top;
    const PanelShape& shape;
};

// Top to bottom, left column first.
inline constexpr std::array<RoomPanelRow, 18> kRoomPanels{{
    {"Panel3", "Bedroom 1", "Bedroom 1", 24, 0, kBedroomShape},
    {"Panel1", "Bedroom 2", "Bedroom 2", 24, 32, kBedroomShape},
    {"Panel2", "Bedroom 3", "Bedroom 3", 24, 64, kBedroomShape},
    {"Panel4", "Bedroom 4", "Bedroom 4", 24, 96, kBedroomShape},
    {"Panel5", "Bedroom 5", "Bedroom 5", 24, 128, kBedroomShape},
    {"Panel11", "Entertainment Room", "Entertainment Room", 24, 168, kWideShape},
    {"Panel14", "Living Room", "Living Room", 24, 200, kWideShape},
    {"Panel15", "Office", "Office", 24, 232, kWideShape},
    {"Panel16", "Library", "Library", 24, 264, kWideShape},
    {"Panel17", "Kitchen", "Kitchen", 24, 296, kWideShape},
    {"Panel18", "Dining Room", "Dining Room", 24, 328, kMediumShape},
    {"Panel19", "Basketball Court", "Basketball Court", 24, 360, kMediumShape},
    {"Panel20", "Pool ", "Pool", 24, 392, kMediumShape},
    {"Panel6", "Bathroom 1", "Bathroom 1", 360, 0, kBathroomShape},
    {"Panel7", "Bathroom 2", "Bathroom 2", 360, 32, kBathroomShape},
    {"Panel8", "Bathroom 3", "Bathroom 3", 360, 64, kBathroomShape},
    {"Panel9", "Bathroom 4", "Bathroom 4", 360, 96, kBathroomShape},
    {"Panel10", "Bathroom 5", "Bathroom 5", 360, 128, kBathroomShape},
}};

// What a widget shows until its room is bound, and its hint, by kind.
using hc::kWidgetDesign;
using hc::WidgetDesign;

// The garage door and the security system, each a panel with a label and a
// radio group of two items.
enum class HouseDevice { GarageDoor, SecuritySystem };

struct HousePanelRow {
    HouseDevice device;
    std::string_view panel;
    Box at;
    std::string_view label;
    Box labelAt;
    std::string_view group;
    Box groupAt;
    std::string_view first;
    std::string_view second;
    int selected;
};

// clang-format off
inline constexpr std::array<HousePanelRow, 2> kHousePanels{{
    {HouseDevice::GarageDoor, "Panel12", {440, 340, 329, 39}, "Garage Door", {32, 12, 105, 20},
     "RadioGroup1", {144, 2, 177, 30}, "Open", "Closed", 1},
    {HouseDevice::SecuritySystem, "Panel13", {440, 386, 329, 39}, "Security system", {8, 12, 127, 20},
     "RadioGroup2", {144, 2, 177, 30}, "Enabled", "Not active", 0},
}};
// clang-format on

// The legend of the widget pictures; each label stands at its own size.
struct LegendRow {
    std::string_view image;
    Box at;
    hc::Picture picture;
    std::string_view label;
    int labelLeft;
    int labelTop;
};

inline constexpr std::array<LegendRow, 9> kLegend{{
    {"Image1", {640, 8, 17, 25}, hc::Picture::ImgHVACoff, "Heat off; A/C off", 672, 16},
    {"Image7", {640, 32, 17, 25}, hc::Picture::imghvacheat, "Heat on", 672, 40},
    {"Image6", {640, 56, 17, 25}, hc::Picture::imghvacAC, "A/C on", 672, 64},
    {"Image5", {640, 80, 17, 25}, hc::Picture::imgfanon1, "Fan", 672, 88},
    {"Image8", {640, 104, 17, 25}, hc::Picture::MusicGlyph, "Music", 672, 112},
    {"Image2", {640, 128, 25, 25}, hc::Picture::imgcomputeroff, "Computer (off)", 672, 136},
    {"Image4", {640, 152, 25, 25}, hc::Picture::imgcomputerblink1, "Computer (on)", 672, 160},
    {"Image3", {640, 176, 25, 25}, hc::Picture::imgcoffeemade, "Coffee ready", 672, 184},
    {"Image9", {640, 200, 17, 25}, hc::Picture::imgcoffeeclean, "Coffee not ready", 672, 208},
}};

inline constexpr Box kCheckBox1{608, 240, 113, 17};
inline constexpr Box kButton1{600, 272, 129, 25};
inline constexpr Box kButton2{600, 304, 129, 25};
inline constexpr Box kMemo1{24, 432, 745, 89};
inline constexpr Box kEdit1{24, 528, 561, 21};
inline constexpr Box kCommandLineButton{608, 528, 145, 25};

// The size the layout was drawn for.
inline constexpr int kDesignWidth = 803;
inline constexpr int kDesignHeight = 593;

} // namespace hcgui
