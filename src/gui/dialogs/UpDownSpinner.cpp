#include "gui/dialogs/UpDownSpinner.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QStyleOption>

#include <algorithm>

namespace hcgui {
namespace {

// A screen reader meets the spinner as what it is, a spin button with the
// name it was given, its two arrows inside it; a plain widget would reach
// it as a "filler" without a word.
class AccessibleSpinner final : public QAccessibleWidget {
public:
    explicit AccessibleSpinner(QWidget* widget) : QAccessibleWidget(widget, QAccessible::SpinBox) {}
};

QAccessibleInterface* SpinnerFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("hcgui::UpDownSpinner") && object != nullptr && object->isWidgetType())
        return new AccessibleSpinner(static_cast<QWidget*>(object));
    return nullptr;
}

void InstallSpinnerFactory()
{
    static const bool installed = (QAccessible::installFactory(SpinnerFactory), true);
    (void)installed;
}

} // namespace

namespace {

// One arrow: a raised face that sinks while pressed, with a small solid
// triangle pointing its way.
class SpinnerArrow final : public QAbstractButton {
public:
    SpinnerArrow(Qt::ArrowType arrow, QWidget* parent) : QAbstractButton(parent), arrow_(arrow)
    {
        setFocusPolicy(Qt::NoFocus);
        // Held down, the arrow keeps stepping like any spinner's.
        setAutoRepeat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionButton face;
        face.initFrom(this);
        face.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &face, &painter, this);

        // Across the arrow's way the triangle is twice as wide as it is long.
        const bool vertical = arrow_ == Qt::UpArrow || arrow_ == Qt::DownArrow;
        const int room =
            vertical ? std::min(width() - 6, 2 * (height() - 4)) : std::min(height() - 6, 2 * (width() - 4));
        const int half = std::max(1, room / 2);
        const int length = std::max(1, (half + 1) / 2 + 1);
        QPointF centre = QRectF(rect()).center();
        if (isDown())
            centre += QPointF(1, 1);
        QPolygonF triangle;
        switch (arrow_) {
        case Qt::UpArrow:
            triangle << centre + QPointF(-half, length / 2.0) << centre + QPointF(half, length / 2.0)
                     << centre + QPointF(0, -length / 2.0);
            break;
        case Qt::DownArrow:
            triangle << centre + QPointF(-half, -length / 2.0) << centre + QPointF(half, -length / 2.0)
                     << centre + QPointF(0, length / 2.0);
            break;
        case Qt::LeftArrow:
            triangle << centre + QPointF(length / 2.0, -half) << centre + QPointF(length / 2.0, half)
                     << centre + QPointF(-length / 2.0, 0);
            break;
        default:
            triangle << centre + QPointF(-length / 2.0, -half) << centre + QPointF(-length / 2.0, half)
                     << centre + QPointF(length / 2.0, 0);
            break;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawPolygon(triangle);

        // The spinner takes the keyboard as a whole; its focus is drawn on
        // both arrows, in the colour the style gives every focus frame.
        if (parentWidget() != nullptr && parentWidget()->hasFocus()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }

private:
    Qt::ArrowType arrow_;
};

} // namespace

UpDownSpinner::UpDownSpinner(Arrows arrows, QWidget* parent) : QWidget(parent), arrows_(arrows)
{
    InstallSpinnerFactory();
    const bool upDown = arrows == Arrows::UpDown;
    up_ = new SpinnerArrow(upDown ? Qt::UpArrow : Qt::RightArrow, this);
    down_ = new SpinnerArrow(upDown ? Qt::DownArrow : Qt::LeftArrow, this);
    up_->setObjectName(upDown ? QStringLiteral("Up") : QStringLiteral("Right"));
    down_->setObjectName(upDown ? QStringLiteral("Down") : QStringLiteral("Left"));
    up_->setAccessibleName(upDown ? QStringLiteral("Up") : QStringLiteral("Right"));
    down_->setAccessibleName(upDown ? QStringLiteral("Down") : QStringLiteral("Left"));
    // While an arrow is held its repeat clicks it with the button still down.
    connect(up_, &QAbstractButton::clicked, this, [this] { UserStep(true, up_->isDown()); });
    connect(down_, &QAbstractButton::clicked, this, [this] { UserStep(false, down_->isDown()); });
    // Reached with the Tab key; a click on an arrow leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
}

void UpDownSpinner::SetPosition(int position)
{
    position_ = std::clamp(position, kMinimum, kMaximum);
}

void UpDownSpinner::Step(bool up)
{
    // Stays true when nothing is connected, so the step goes ahead. Handlers write through a
    // pointer to this local, so they must be connected directly, not queued.
    bool allowChange = true;
    emit Changing(&allowChange);
    if (!allowChange)
        return;
    // The position is read after Changing because a handler may have replaced it, as
    // ConnectSpinnerToModel does. At 10000 a step up is clamped back to 10000, yet Clicked is
    // still emitted.
    SetPosition(position_ + (up ? 1 : -1));
    emit Clicked(up);
}

// A runner may keep the step for later; the step captures this, so it must not run once the
// spinner is destroyed.
void UpDownSpinner::UserStep(bool up, bool repeating)
{
    if (runner_)
        runner_(repeating, [this, up] { Step(up); });
    else
        Step(up);
}

void UpDownSpinner::Release()
{
    for (QAbstractButton* arrow : {up_, down_}) {
        // setDown emits no clicked signal, so letting go makes no further step.
        if (arrow->isDown())
            arrow->setDown(false);
    }
}

void UpDownSpinner::keyPressEvent(QKeyEvent* event)
{
    const bool upDown = arrows_ == Arrows::UpDown;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        if ((event->key() == Qt::Key_Up) == upDown) {
            UserStep(true, false);
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        if ((event->key() == Qt::Key_Down) == upDown) {
            UserStep(false, false);
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void UpDownSpinner::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    up_->update();
    down_->update();
}

void UpDownSpinner::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    up_->update();
    down_->update();
}

void UpDownSpinner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (arrows_ == Arrows::UpDown) {
        // The second arrow takes the odd pixel: a height of 25 gives 12 and 13, with no gap below.
        const int half = height() / 2;
        up_->setGeometry(0, 0, width(), half);
        down_->setGeometry(0, half, width(), height() - half);
    } else {
        const int half = width() / 2;
        down_->setGeometry(0, 0, half, height());
        up_->setGeometry(half, 0, width() - half, height());
    }
}

} // namespace hcgui
