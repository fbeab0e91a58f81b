#include "gui/console/RadioGroupBox.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyle>
#include <qdrawutil.h>

#include "gui/console/AccessibleText.h"

namespace hcgui {
namespace {

// The two columns share the box's inside evenly; items sit on its middle.
constexpr int kItemLeft = 8;
constexpr int kItemHeight = 17;

// Fusion's group frame: a picture of Qt's own resources, stretched smoothly
// over the box between its fixed corners, below a small margin at the top.
const QString kFusionFramePicture = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr QMargins kFusionFrameCorners{6, 6, 6, 6};
constexpr int kFusionFrameTop = 3;

// Fusion reads its picture through an image reader that guesses the format,
// which loads every image plug-in of the system (GIF, JPEG, ICO, SVG, with
// their libraries) only to ask each whether it reads PNG; the console shows
// no picture they read. Named as PNG, the picture is read without them.
QPixmap FusionFrame()
{
    static const QString key = QStringLiteral("house-fusion-group-frame");
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        QImageReader reader(kFusionFramePicture, "png");
        reader.setAutoDetectImageFormat(false);
        frame = QPixmap::fromImage(reader.read());
        if (!frame.isNull())
            QPixmapCache::insert(key, frame);
    }
    return frame;
}

} // namespace

RadioGroupBox::RadioGroupBox(const QString& first, const QString& second, int selected, QWidget* parent)
    : QGroupBox(parent), first_(first, this), second_(second, this), buttons_(this)
{
    buttons_.addButton(&first_, 0);
    buttons_.addButton(&second_, 1);
    buttons_.setExclusive(true);
    SetItemIndex(selected);
    setCursor(Qt::PointingHandCursor);
    connect(&buttons_, &QButtonGroup::idToggled, this, &RadioGroupBox::ItemToggled);
}

void RadioGroupBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    const int column = (width() - kItemLeft) / 2;
    const int top = (height() - kItemHeight) / 2;
    first_.setGeometry(kItemLeft, top, column - 2, kItemHeight);
    second_.setGeometry(kItemLeft + column, top, column - 2, kItemHeight);
}

void RadioGroupBox::paintEvent(QPaintEvent* event)
{
    // Without a caption or a check box the style draws the frame alone: the
    // same picture at the same place.
    // The program's style is Fusion under a proxy of its own.
    const QStyle* drawing = style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing))
        drawing = proxy->baseStyle();
    const QPixmap frame = drawing->name() == QLatin1String("fusion") ? FusionFrame() : QPixmap();
    if (frame.isNull() || !title().isEmpty() || isCheckable()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&painter, rect().adjusted(0, kFusionFrameTop, 0, 0), kFusionFrameCorners, frame);
}

void RadioGroupBox::SetEnabled(bool enabled)
{
    if (!enabled) {
        // Disabling the item that holds the focus would pass the focus on to
        // the next control (the command line, whose entry clears it); the
        // group is disabled only for an instant, so it keeps its focus.
        // The window's own focus, also while another window is active (the
        // warning's box has just closed, and the console is not yet active
        // again).
        QWidget* focus = window()->focusWidget();
        if (focus != nullptr && isAncestorOf(focus)) {
            refocus_ = focus;
            focus->clearFocus();
        }
    }
    setEnabled(enabled);
    if (enabled && refocus_) {
        refocus_->setFocus(Qt::OtherFocusReason);
        refocus_.clear();
    }
}

void RadioGroupBox::SetItemIndex(int index)
{
    const QSignalBlocker blockGroup(buttons_);
    const QSignalBlocker blockFirst(first_);
    const QSignalBlocker blockSecond(second_);
    if (QAbstractButton* button = buttons_.button(index))
        button->setChecked(true);
    Describe();
    UpdateTabStop();
}

void RadioGroupBox::ItemToggled(int /*id*/, bool checked)
{
    // The item that lost the selection toggles too; one call per change.
    if (!checked)
        return;
    Describe();
    UpdateTabStop();
    emit Clicked();
}

void RadioGroupBox::UpdateTabStop()
{
    const int selected = ItemIndex() < 0 ? 0 : ItemIndex();
    for (int index : {0, 1})
        Item(index).setFocusPolicy(index == selected ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroupBox::Describe()
{
    const QAbstractButton* selected = buttons_.checkedButton();
    const QString description = selected == nullptr ? QString() : WithoutAccelerator(selected->text());
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

} // namespace hcgui
