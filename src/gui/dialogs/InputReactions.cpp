#include "gui/dialogs/InputReactions.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <utility>

namespace hcgui {

InputReactions::InputReactions(QObject* parent) : QObject(parent)
{}

InputReactions::~InputReactions()
{
    WatchForRelease(false);
}

void InputReactions::Run(When when, std::function<void()> reaction)
{
    if (when == When::Now && queue_.empty()) {
        reaction();
        return;
    }
    queue_.push_back({when, std::move(reaction)});
    Schedule();
}

void InputReactions::Clear()
{
    queue_.clear();
    WatchForRelease(false);
}

void InputReactions::Schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    // A zero timer runs from the event loop, with no input event under way.
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        RunWaiting();
    });
}

void InputReactions::RunWaiting()
{
    // A reaction's message box runs an event loop of its own; what comes in
    // meanwhile waits for this loop to reach it, in order.
    if (running_)
        return;
    running_ = true;
    while (!queue_.empty()) {
        if (queue_.front().when == When::ButtonsUp && QGuiApplication::mouseButtons() != Qt::NoButton) {
            WatchForRelease(true);
            break;
        }
        WatchForRelease(false);
        std::function<void()> reaction = std::move(queue_.front().run);
        queue_.pop_front();
        reaction();
    }
    running_ = false;
}

void InputReactions::WatchForRelease(bool watch)
{
    if (watch == watching_)
        return;
    watching_ = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool InputReactions::eventFilter(QObject* watched, QEvent* event)
{
    // The release is seen on its way in; the waiting reactions run once it
    // has been handled, so a click it completes has joined the queue.
    if (event->type() == QEvent::MouseButtonRelease)
        Schedule();
    return QObject::eventFilter(watched, event);
}

} // namespace hcgui
