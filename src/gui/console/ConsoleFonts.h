#pragma once
// The console's two faces. The design's "MS Sans Serif" is not on a Linux
// desktop; Liberation Sans is metric-compatible with Arial, a close cousin
// that ships free. Sizes are in pixels so the fixed layout does not grow or
// shrink with the screen's DPI.
#include <QFont>
#include <QString>

namespace hcgui {

inline constexpr int kTextPixels = 11;  // 8 pt at 96 dpi
inline constexpr int kLabelPixels = 16; // 12 pt at 96 dpi

// "Liberation Sans" when installed, else the system's default sans face.
QString ConsoleFontFamily();
// Ordinary text: captions, the log, the command line.
QFont TextFont();
// The room, garage door and security labels.
QFont LabelFont();

} // namespace hcgui
