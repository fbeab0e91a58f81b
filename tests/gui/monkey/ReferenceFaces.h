#pragma once
// The faces the monkey expects on the widgets.
#include "core/console/WidgetDisplay.h"
#include "core/house/Room.h"
#include "core/seams/Controls.h"

namespace hcgui::test::monkey {

// What the core's face rules give for the widget's appliance.
hc::WidgetFace CoreFace(hc::WidgetKind kind, const hc::TRoom& room, const hc::AnimationState& animation);

// What a refresh puts on a widget, written out here from the rules
// themselves rather than taken from the console's code; a glyph of none
// is one the refresh leaves as it is. The music glyph never changes.
hc::WidgetFace RefreshedFace(hc::WidgetKind kind, const hc::TRoom& room, const hc::AnimationState& animation);

} // namespace hcgui::test::monkey
