/*
 * Keeps a 1:1 design record for each control of a window and derives place, font and picture from
 * that record at every factor, so rounding does not pile up over repeated zooms. SetFactor works
 * in a fixed order: Record adds new controls, TakeNewDesign converts changes made since the last
 * zoom with the old factor, then the new factor is stored and ApplyTo sets each control. The
 * applied values kept beside the design tell a change by other code from the zoom's own. Between
 * zooms the event filter catches new label pictures as they are painted.
 */
#include "gui/console/LayoutZoom.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace hcgui {
namespace {

// Set on the window by SetFactor and read by Of, which needs no access to the LayoutZoom object.
constexpr const char* kFactorProperty = "layoutZoomFactor";
// ShowText's lower bound for a label's width, in design pixels.
constexpr const char* kDesignWidth = "designWidth";
// Keeps the unscaled kDesignWidth, because ApplyTo overwrites that property with the zoomed value.
constexpr const char* kZoomedDesignWidth = "layoutZoomDesignWidth";

// Edges are scaled, not sizes, so that controls that touch at 1:1 still
// touch at any factor.
QRect Scaled(const QRectF& design, double factor)
{
    // At 1.25 a control at x 10 with width 30 gets the edges 13 and 50, and a neighbour designed
    // at 40 also starts at 50. Scaling the width by itself would give 38 and overlap it by one
    // pixel.
    const int left = static_cast<int>(std::lround(design.left() * factor));
    const int top = static_cast<int>(std::lround(design.top() * factor));
    const int right = static_cast<int>(std::lround((design.left() + design.width()) * factor));
    const int bottom = static_cast<int>(std::lround((design.top() + design.height()) * factor));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

QRectF Unscaled(const QRect& rect, double factor)
{
    // The result stays fractional so that Scaled at the same factor gives the same rectangle back:
    // 13 at 1.25 is kept as 10.4.
    return QRectF(rect.x() / factor, rect.y() / factor, rect.width() / factor, rect.height() / factor);
}

// Text a little smaller rather than larger than its box's share, so that
// no caption outgrows the control it was designed to fit.
int ScaledFontSize(double design, double factor)
{
    // Rounds up only from a fraction of .75: a 12 pixel font gives 15 at 1.3 (15.6) but 17 at 1.4
    // (16.8).
    return std::max(1, static_cast<int>(std::floor(design * factor + 0.25)));
}

} // namespace

LayoutZoom::LayoutZoom(QWidget& window, WindowSize size) : QObject(&window), window_(window), size_(size)
{
    setObjectName(QStringLiteral("LayoutZoom"));
}

double LayoutZoom::Of(const QWidget& widget)
{
    const QVariant factor = widget.window()->property(kFactorProperty);
    return factor.isValid() ? factor.toDouble() : 1.0;
}

bool LayoutZoom::Exempt(const QWidget& widget) const
{
    if (widget.window() != &window_ || widget.property(kKeepsGeometry).toBool())
        return true;
    // A scroll area lays out its own viewport and scroll bars.
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr && parent != &window_;
         parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent) != nullptr || parent->property(kKeepsGeometry).toBool())
            return true;
    }
    return false;
}

void LayoutZoom::Record()
{
    if (windowDesign_.isEmpty()) {
        const QSize size = size_ == WindowSize::Fixed ? window_.minimumSize() : window_.size();
        windowDesign_ = QSizeF(size);
        windowApplied_ = size;
        // Only a font set on the widget itself is recorded. An inherited one leaves the design
        // size at 0, which ApplyFont skips, so the widget goes on following its parent. A pixel
        // size of 0 or less means the font was given in points.
        if (window_.testAttribute(Qt::WA_SetFont)) {
            windowPixelFont_ = window_.font().pixelSize() > 0;
            windowFont_ = windowPixelFont_ ? window_.font().pixelSize() : window_.font().pointSizeF();
            windowAppliedFont_ = windowFont_;
        }
    }
    // Depth first, a parent before its children.
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        if (Exempt(*widget))
            continue;
        const auto known = std::find_if(controls_.begin(), controls_.end(),
                                        [widget](const Control& control) { return control.widget == widget; });
        // A control already listed keeps its record; reading its geometry again here would take a
        // zoomed place for the design.
        if (known != controls_.end())
            continue;
        // Placed by the window's code, in design pixels.
        Control control;
        control.widget = widget;
        // Taken undivided at any factor, so a control added after a zoom must still stand at its
        // 1:1 place when it is first recorded.
        control.geometry = QRectF(widget->geometry());
        control.applied = widget->geometry();
        if (widget->testAttribute(Qt::WA_SetFont)) {
            control.pixelFont = widget->font().pixelSize() > 0;
            control.font = control.pixelFont ? widget->font().pixelSize() : widget->font().pointSizeF();
            control.appliedFont = control.font;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->installEventFilter(this);
            control.pixmap = label->pixmap();
            control.appliedPixmap = control.pixmap.cacheKey();
        }
        if (widget->property(kDesignWidth).isValid())
            widget->setProperty(kZoomedDesignWidth, widget->property(kDesignWidth));
        controls_.push_back(control);
    }
}

void LayoutZoom::TakeNewDesign(Control& control) const
{
    // Needs factor_ to be still the one the control was last set with. A font found at 15 instead
    // of the applied size becomes 12 at a factor of 1.25.
    QWidget& widget = *control.widget;
    if (widget.geometry() != control.applied)
        control.geometry = Unscaled(widget.geometry(), factor_);
    if (widget.testAttribute(Qt::WA_SetFont)) {
        const bool pixel = widget.font().pixelSize() > 0;
        const double now = pixel ? widget.font().pixelSize() : widget.font().pointSizeF();
        if (now != control.appliedFont || pixel != control.pixelFont) {
            control.pixelFont = pixel;
            control.font = now / factor_;
        }
    }
    // Unlike geometry and font, a new picture is not divided by the factor: it is taken to be
    // given at 1:1.
    if (auto* label = qobject_cast<QLabel*>(&widget);
        label != nullptr && !label->pixmap().isNull() && label->pixmap().cacheKey() != control.appliedPixmap)
        control.pixmap = label->pixmap();
}

void LayoutZoom::ApplyFont(QWidget& widget, double& design, bool& pixel, double& applied)
{
    if (design <= 0)
        return;
    QFont font = widget.font();
    if (pixel) {
        const int size = ScaledFontSize(design, factor_);
        font.setPixelSize(size);
        applied = size;
    } else {
        font.setPointSizeF(design * factor_);
        applied = font.pointSizeF();
    }
    if (font != widget.font())
        widget.setFont(font);
}

void LayoutZoom::ApplyPixmap(QLabel& label, Control& control)
{
    if (control.pixmap.isNull())
        return;
    QPixmap shown = control.pixmap;
    if (factor_ != 1.0) {
        // The target is worked out in device pixels: a 200 x 100 picture with ratio 2 measures 100
        // x 50, becomes 150 x 75 at 1.5 and is scaled to 300 x 150, with the ratio set again
        // afterwards. The source is the 1:1 picture, so repeated zooms do not blur it further.
        const QSizeF size = control.pixmap.deviceIndependentSize() * factor_;
        const qreal ratio = control.pixmap.devicePixelRatio();
        shown = control.pixmap.scaled((size * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
    }
    label.setPixmap(shown);
    control.appliedPixmap = label.pixmap().cacheKey();
}

void LayoutZoom::KeepTextWhole(QLabel& label) const
{
    // A font's widths do not scale in step with its size (hinting rounds
    // each glyph), so a one-line caption that fits at 1:1 may want a pixel
    // or two more at another factor: the label grows that much, away from
    // the side its text is aligned to. At 1:1 every label stands as placed.
    if (factor_ == 1.0 || label.text().isEmpty() || label.wordWrap() || label.textFormat() == Qt::RichText ||
        !label.pixmap().isNull())
        return;
    const int room = label.contentsRect().width() - 2 * label.margin();
    const int need = label.fontMetrics().horizontalAdvance(label.text());
    if (need <= room)
        return;
    const int more = need - room;
    QRect place = label.geometry();
    const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
    // With 3 pixels missing, right-aligned text moves the left edge out by 3, centred text moves
    // the left edge by 1 and the right by 2, and other text moves the right edge by 3.
    if (horizontal & Qt::AlignRight)
        place.setLeft(place.left() - more);
    else if (horizontal & Qt::AlignHCenter)
        place.adjust(-(more / 2), 0, more - more / 2, 0);
    else
        place.setRight(place.right() + more);
    label.setGeometry(place);
}

void LayoutZoom::ApplyTo(Control& control)
{
    QWidget& widget = *control.widget;
    const QRect place = Scaled(control.geometry, factor_);
    if (widget.geometry() != place)
        widget.setGeometry(place);
    // Read back rather than copied from place, since a widget's size limits may change what
    // setGeometry asked for.
    control.applied = widget.geometry();
    ApplyFont(widget, control.font, control.pixelFont, control.appliedFont);
    const QVariant designWidth = widget.property(kZoomedDesignWidth);
    if (designWidth.isValid())
        widget.setProperty(kDesignWidth, static_cast<int>(std::lround(designWidth.toInt() * factor_)));
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        ApplyPixmap(*label, control);
        KeepTextWhole(*label);
        // Taken again because KeepTextWhole may have widened the label; otherwise the next zoom
        // would take that growth for a new design.
        control.applied = widget.geometry();
    }
}

void LayoutZoom::SetFactor(double factor)
{
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0))
        return;
    Record();
    // What the window's code changed since the last zoom is its design now.
    if (size_ == WindowSize::Sizeable && window_.size() != windowApplied_)
        windowDesign_ = QSizeF(window_.size()) / factor_;
    if (window_.testAttribute(Qt::WA_SetFont)) {
        const double now = windowPixelFont_ ? window_.font().pixelSize() : window_.font().pointSizeF();
        if (now != windowAppliedFont_)
            windowFont_ = now / factor_;
    }
    for (Control& control : controls_) {
        // The pointer turns null when a control is deleted; its entry stays in the list and is
        // skipped.
        if (control.widget)
            TakeNewDesign(control);
    }
    factor_ = factor;
    window_.setProperty(kFactorProperty, factor_);

    const QSize size = (windowDesign_ * factor_).toSize();
    if (size_ == WindowSize::Fixed)
        window_.setFixedSize(size);
    else if (size_ == WindowSize::Sizeable)
        window_.resize(size);
    // For a Kept window this is just its present size, as neither branch above touched it.
    windowApplied_ = window_.size();
    // The window's font goes first: labels that inherit it must have the new size before
    // KeepTextWhole measures their text.
    ApplyFont(window_, windowFont_, windowPixelFont_, windowAppliedFont_);
    for (Control& control : controls_) {
        if (control.widget)
            ApplyTo(control);
    }
    window_.update();
}

QSize LayoutZoom::DesignExtent()
{
    Record();
    QRectF extent;
    for (const Control& control : controls_) {
        // Only direct children count, as deeper controls have geometry relative to their own
        // parents. Without such a child the result is 0 x 0.
        if (control.widget && control.widget->parentWidget() == &window_ && !control.widget->isHidden())
            extent = extent.united(control.geometry);
    }
    return QSize(static_cast<int>(std::ceil(extent.right())), static_cast<int>(std::ceil(extent.bottom())));
}

bool LayoutZoom::eventFilter(QObject* watched, QEvent* event)
{
    // A picture the window's code gave a label since the last zoom is shown
    // at the factor before it is first painted.
    if (event->type() == QEvent::Paint && factor_ != 1.0) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            for (Control& control : controls_) {
                if (control.widget != label)
                    continue;
                const qint64 key = label->pixmap().cacheKey();
                // ApplyPixmap stores the key of the picture it sets, so the paint that follows
                // finds them equal; without that each paint would set the picture again. At 1:1
                // nothing is done here, and the next SetFactor picks the new picture up.
                if (key != control.appliedPixmap && !label->pixmap().isNull()) {
                    control.pixmap = label->pixmap();
                    ApplyPixmap(*label, control);
                }
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hcgui
