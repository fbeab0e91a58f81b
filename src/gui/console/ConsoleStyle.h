#pragma once
// The program's look: Fusion, with two changes that the zoomed layout and a
// keyboard user need. The indicators of check boxes and radio buttons, and
// their distance from the label, the track bars' grooves and thumbs and the
// scroll bars grow and shrink with the window's zoom like everything else on
// it, so that a label keeps the room it was designed to have at any factor
// and a thumb stays one to take hold of. The keyboard focus is drawn as a frame in the
// highlight colour, two pixels wide, on every control that takes it: the
// style's own is a one-pixel change of the outline from grey to blue.
#include <QProxyStyle>

namespace hcgui {

class ConsoleStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Over Fusion; the application owns the style once it is set.
    ConsoleStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // The focus frame as every control shows it, inside rect.
    static void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);
};

} // namespace hcgui
