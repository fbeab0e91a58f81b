#include "gui/console/ConsoleLock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace hcgui {
namespace {

// What a person does to a window; everything else (paint, resize, timers,
// the core's own refreshes) goes on as usual while the console is locked.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ToolTip:
    case QEvent::WhatsThis: return true;
    default: return false;
    }
}

// Draws nothing, also when it takes or gives up the focus (a plain widget
// repaints itself then, and for a see-through one that means everything
// below it): the controls below keep their look.
class LockPane final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {}
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
};

} // namespace

ConsoleLock::ConsoleLock(QWidget& window, std::function<bool()> usable)
    : QObject(&window), window_(window), usable_(std::move(usable))
{
    pane_ = new LockPane(&window);
    pane_->setObjectName(QStringLiteral("LockPane"));
    pane_->setAttribute(Qt::WA_NoSystemBackground);
    pane_->setFocusPolicy(Qt::NoFocus);
    pane_->setCursor(Qt::ForbiddenCursor);
    // It covers the window at any zoom of the layout.
    pane_->setProperty("layoutZoomKeepsGeometry", true);
    // The pane stays on top of the controls for the window's whole life and
    // only lets the mouse through while unlocked: showing, hiding or raising
    // a see-through widget repaints everything below it, which would redraw
    // the whole console at every dialog's opening and closing.
    pane_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pane_->setGeometry(window.rect());
    window.installEventFilter(this);
}

ConsoleLock::~ConsoleLock()
{
    if (engaged_)
        qApp->removeEventFilter(this);
}

void ConsoleLock::Deliver(const std::function<void()>& handler, const std::function<void()>& undo) const
{
    const std::function<void()>& run = Locked() ? undo : handler;
    if (run)
        run();
}

void ConsoleLock::Follow()
{
    const bool locked = Locked();
    if (locked == engaged_)
        return;
    engaged_ = locked;
    if (locked) {
        lockedFocus_ = window_.focusWidget();
        // Through the application: accelerators and events for any control
        // of the window, also those created later, pass here first.
        qApp->installEventFilter(this);
        if (window_.children().constLast() != pane_)
            pane_->raise(); // a control created after the pane
        pane_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        pane_->setFocus(Qt::OtherFocusReason);
        window_.setCursor(Qt::ForbiddenCursor);
        return;
    }
    qApp->removeEventFilter(this);
    window_.unsetCursor();
    if (lockedFocus_ && lockedFocus_ != pane_)
        lockedFocus_->setFocus(Qt::ActiveWindowFocusReason);
    else
        pane_->clearFocus();
    lockedFocus_.clear();
    pane_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ConsoleLock::InWindow(QObject* object) const
{
    if (!object->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(object);
    return widget == &window_ || window_.isAncestorOf(widget);
}

bool ConsoleLock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Resize)
        pane_->setGeometry(window_.rect());
    if (!engaged_ || !InWindow(watched))
        return QObject::eventFilter(watched, event);
    if (IsUserInput(event->type()))
        return true;
    if (event->type() == QEvent::FocusIn && watched != pane_) {
        // Only a press delivered past the pane, or a focus request from
        // outside (an assistive tool), gets here; the control is not
        // entered and the focus stays on the pane.
        pane_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hcgui
