#include "gui/dialogs/DialogRadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>
#include <qdrawutil.h>

#include <algorithm>

namespace hcgui {
namespace {

constexpr int kCaptionLeft = 7;
constexpr int kItemLeft = 6;
constexpr int kFrame = 2;

} // namespace

DialogRadioGroup::DialogRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(this), columns_(std::max(1, columns))
{
    buttons_.setExclusive(true);
    for (const QString& text : items) {
        auto* item = new QRadioButton(text, this);
        item->setAccessibleName(text);
        item->setFont(font());
        buttons_.addButton(item, static_cast<int>(items_.size()));
        items_.push_back(item);
    }
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // The item that loses the selection toggles too; one signal per change.
        if (checked) {
            UpdateTabStop();
            emit Clicked(id);
        }
    });
    ArrangeItems();
    UpdateTabStop();
}

void DialogRadioGroup::SetItemIndex(int index)
{
    const QSignalBlocker block(buttons_);
    if (QAbstractButton* item = buttons_.button(index)) {
        item->setChecked(true);
    } else if (QAbstractButton* checked = buttons_.checkedButton()) {
        // An exclusive group never lets its last item go by itself.
        buttons_.setExclusive(false);
        checked->setChecked(false);
        buttons_.setExclusive(true);
    }
    UpdateTabStop();
}

void DialogRadioGroup::UpdateTabStop()
{
    const int stop = std::max(0, ItemIndex());
    for (int i = 0; i < ItemCount(); ++i)
        Item(i).setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

QWidget* DialogRadioGroup::FollowInTabOrder(QWidget* previous)
{
    for (QRadioButton* item : items_) {
        setTabOrder(previous, item);
        previous = item;
    }
    return previous;
}

void DialogRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void DialogRadioGroup::paintEvent(QPaintEvent*)
{
    // The caption sits on the etched frame line, as radio groups have it on
    // the desktops this console was designed for; the items get the room
    // below it.
    QPainter painter(this);
    const QFontMetrics metrics(font());
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
    if (title().isEmpty())
        return;
    const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

void DialogRadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (QRadioButton* item : items_)
            item->setFont(font());
        ArrangeItems();
    }
}

void DialogRadioGroup::ArrangeItems()
{
    // Below the caption the items share the height evenly, each column the
    // width; what does not divide evenly goes half above the first row.
    // Right of the items there is no margin: the longest captions need
    // every pixel of the design's width.
    const int count = ItemCount();
    if (count == 0)
        return;
    const int textHeight = QFontMetrics(font()).height();
    const int perColumn = (count + columns_ - 1) / columns_;
    const int itemWidth = (width() - kItemLeft - kFrame) / columns_;
    const int inside = height() - textHeight - 5;
    const int itemHeight = inside / perColumn;
    const int top = textHeight + 1 + (inside % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        items_[static_cast<std::size_t>(i)]->setGeometry(kItemLeft + column * itemWidth, top + row * itemHeight,
                                                         itemWidth, itemHeight);
    }
}

} // namespace hcgui
