#pragma once
// What each kind of widget shows by design, before its room is bound, and
// its hint. The headless console and the desktop start from the same faces.
#include <array>
#include <string_view>

#include "core/seams/Picture.h"

namespace hc {

struct WidgetDesign {
    std::string_view hint;
    std::string_view caption;
    Picture glyph;
};

// By WidgetKind: HVAC, fan, music, computer, coffee.
inline constexpr std::array<WidgetDesign, 5> kWidgetDesign{{
    {"Heating/Air Conditioning", "72", Picture::imghvacheat},
    {"Fan Control", "Fan ???", Picture::imgfanoff},
    {"Music", "Off 100", Picture::MusicGlyph},
    {"Computer", "Off", Picture::ComputerGlyph},
    {"Coffee", "Coffee?", Picture::None},
}};

} // namespace hc
