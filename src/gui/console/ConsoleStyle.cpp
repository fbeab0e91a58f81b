/*
 * Adapts Fusion in two places: metrics of indicators, sliders and scroll bars are multiplied by
 * the zoom of the window that holds the control, and the focus is drawn as a highlight frame. The
 * factor is looked up through LayoutZoom::Of at each pixelMetric call, so the style holds no zoom
 * of its own. The frame is split between the two draw overrides: drawControl adds a push button's
 * after its bevel, drawPrimitive replaces the one other controls ask for.
 */
#include "gui/console/ConsoleStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

#include "gui/console/LayoutZoom.h"

namespace hcgui {
namespace {

constexpr int kFocusWidth = 2;

bool ScalesWithZoom(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderControlThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderTickmarkOffset:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin: return true;
    default: return false;
    }
}

} // namespace

ConsoleStyle::ConsoleStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("ConsoleStyle"));
}

int ConsoleStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    // Fusion asks for some of them (a track bar's thumb) with the option
    // alone, which names the control it is drawn for.
    const QWidget* control = widget;
    if (control == nullptr && option != nullptr)
        control = qobject_cast<const QWidget*>(option->styleObject);
    if (control == nullptr || !ScalesWithZoom(metric))
        return size;
    const double zoom = LayoutZoom::Of(*control);
    if (zoom == 1.0)
        return size;
    // At a zoom of 1.5 a metric of 13 gives 19.5 and is rounded to 20; the lower bound keeps a
    // thin part from vanishing at small factors.
    return std::max(1, static_cast<int>(std::lround(size * zoom)));
}

void ConsoleStyle::DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(palette.color(QPalette::Active, QPalette::Highlight), kFocusWidth);
    // Mitred joins keep the corners square.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the path: half a width in keeps all of it inside.
    painter.drawRect(
        QRectF(rect).adjusted(kFocusWidth / 2.0, kFocusWidth / 2.0, -kFocusWidth / 2.0, -kFocusWidth / 2.0));
    painter.restore();
}

void ConsoleStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // A push button draws its frame with its bevel, below.
        if (qobject_cast<const QPushButton*>(widget) != nullptr)
            return;
        // Returning without the base call keeps Fusion's own focus mark from being drawn as well.
        DrawFocusFrame(*painter, option->rect, option->palette);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ConsoleStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Comes after the base call, since the bevel would otherwise paint over the frame. The inset
    // leaves the button's outermost pixel to the bevel: a 100 x 30 button gets its frame within 98
    // x 28.
    if (element == CE_PushButtonBevel && (option->state & State_HasFocus))
        DrawFocusFrame(*painter, option->rect.adjusted(1, 1, -1, -1), option->palette);
}

} // namespace hcgui
