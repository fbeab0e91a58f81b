#include "gui/console/WidgetButton.h"

#include <QIcon>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "gui/console/AccessibleText.h"
#include "gui/console/LayoutZoom.h"
#include "gui/console/PictureStore.h"

#include <algorithm>

namespace hcgui {
namespace {

constexpr int kGlyphSpacing = 4;
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic;

} // namespace

GlyphLayout LayOutGlyph(const QRect& inside, const QSize& glyph, const QSize& caption)
{
    const bool hasGlyph = !glyph.isEmpty();
    const bool hasCaption = caption.width() > 0;
    int spacing = hasGlyph && hasCaption ? kGlyphSpacing : 0;
    const int spare = inside.width() - glyph.width() - caption.width();
    if (hasGlyph && hasCaption && spare < spacing)
        spacing = std::max(1, spare);
    const int group = (hasGlyph ? glyph.width() : 0) + spacing + caption.width();
    const int left = inside.left() + std::max(0, (inside.width() - group) / 2);
    GlyphLayout layout;
    if (hasGlyph)
        layout.glyph = QRect(QPoint(left, inside.top() + (inside.height() - glyph.height()) / 2), glyph);
    const int captionLeft = hasGlyph ? layout.glyph.right() + 1 + spacing : left;
    layout.caption = QRect(captionLeft, inside.top(), caption.width(), inside.height());
    return layout;
}

WidgetButton::WidgetButton(hc::WidgetKind kind, const PictureStore& pictures, QWidget* parent)
    : QPushButton(parent), kind_(kind), pictures_(pictures)
{
    setAutoDefault(false);
    // Out of the Tab chain; a click focuses it, as any button.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
}

QRect WidgetButton::ContentArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QSize WidgetButton::CaptionSize() const
{
    if (text().isEmpty())
        return {};
    return fontMetrics().boundingRect(rect(), kCaptionFlags, text()).size();
}

QSize WidgetButton::GlyphSize() const
{
    const double zoom = LayoutZoom::Of(*this);
    if (zoom == 1.0)
        return iconSize();
    return QSize(static_cast<int>(iconSize().width() * zoom + 0.5), static_cast<int>(iconSize().height() * zoom + 0.5));
}

GlyphLayout WidgetButton::Layout() const
{
    return LayOutGlyph(ContentArea(), icon().isNull() ? QSize() : GlyphSize(), CaptionSize());
}

// The bevel is the style's; glyph and caption are placed as a bit button
// places them, which the style's own label would cut on the narrow widgets.
void WidgetButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const GlyphLayout layout = Layout();
    const QPixmap sharp =
        isEnabled() && !icon().isNull() ? pictures_.Sharp(glyph_, layout.glyph.size(), devicePixelRatioF()) : QPixmap();
    if (!sharp.isNull()) {
        // Drawn for the place at the screen's own pixels.
        painter.drawPixmap(layout.glyph.topLeft(), sharp);
    } else if (!icon().isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        // The picture's own size, grown or shrunk with the layout's zoom.
        const QPixmap glyph = icon().pixmap(iconSize(), devicePixelRatio(), mode);
        if (layout.glyph.size() == iconSize()) {
            painter.drawPixmap(layout.glyph.topLeft(), glyph);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(QRect(layout.glyph.topLeft(), GlyphSize()), glyph);
        }
    }
    if (!text().isEmpty())
        style()->drawItemText(&painter, layout.caption, kCaptionFlags, option.palette, isEnabled(), text(),
                              QPalette::ButtonText);
}

void WidgetButton::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    Describe();
}

void WidgetButton::SetGlyph(hc::Picture picture)
{
    // The timer sets the same frame again on most ticks; a new icon would
    // repaint the button even when the picture is the one it shows.
    if (picture == glyph_)
        return;
    glyph_ = picture;
    Describe();
    const QPixmap& pixmap = pictures_.Pixmap(picture);
    if (pixmap.isNull()) {
        setIcon(QIcon());
        return;
    }
    // Shown at the picture's own size, never scaled to a style's icon size.
    setIconSize(pixmap.size());
    setIcon(QIcon(pixmap));
}

// Every refresh passes here, so the spoken state follows the face. Qt tells
// the screen reader of every description it is given, changed or not; the
// animation's frames change no words and so must not reach it.
void WidgetButton::Describe()
{
    const QString description = WidgetAccessibleDescription(kind_, text(), glyph_);
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

} // namespace hcgui
