#pragma once
// What a screen reader hears of the console: the names of its controls and
// the spoken state of each widget, read from what the widget shows.
#include <QString>

#include <string_view>

#include "core/seams/Controls.h"
#include "core/seams/Picture.h"

namespace hcgui {

inline const QString kCommandLineName = QStringLiteral("Command line");
inline const QString kCommandLogName = QStringLiteral("Command log");
inline const QString kGarageDoorName = QStringLiteral("Garage door");
inline const QString kSecuritySystemName = QStringLiteral("Security system");

// A widget by its room's display name and its kind: "Kitchen fan",
// "Pool heating and air conditioning".
QString WidgetAccessibleName(std::string_view room, hc::WidgetKind kind);

// The state a widget shows, in words: "On, speed 2" for the caption "On: 2",
// "Heat on, thermostat set to 72" for "72" beside the red thermometer. A face
// that no appliance state gives (the design-time faces) is read out
// as its caption.
QString WidgetAccessibleDescription(hc::WidgetKind kind, const QString& caption, hc::Picture glyph);

// A control's text as spoken: the accelerator marks go, "&&" stays one "&".
QString WithoutAccelerator(const QString& text);

} // namespace hcgui
