/*
 * Moves the keyboard focus among a list of widgets, the stops, and between them and the command
 * line. Both shortcuts act as a toggle: Leave when a stop has the focus, otherwise Enter, which
 * returns to the stop focused last. An event filter on each stop remembers that stop and turns
 * arrows, Return and Escape into moves, clicks and leaving. Arrow targets are worked out from the
 * stops' present places, so list order matters only for Enter's fallback and for ties.
 */
#include "gui/console/PanelWalk.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace hcgui {

PanelWalk::PanelWalk(QWidget& window, QWidget& commandLine, std::vector<QWidget*> stops)
    : QObject(&window), window_(window), commandLine_(commandLine), stops_(std::move(stops))
{
    setObjectName(QStringLiteral("PanelWalk"));
    for (QWidget* stop : stops_)
        stop->installEventFilter(this);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Down)}) {
        auto* shortcut = new QShortcut(keys, &window_);
        shortcut->setContext(Qt::WindowShortcut);
        // A held key would otherwise flip between the panels and the command line.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (IsStop(window_.focusWidget()))
                Leave();
            else
                Enter();
        });
    }
}

bool PanelWalk::IsStop(const QObject* object) const
{
    return object != nullptr && std::find(stops_.begin(), stops_.end(), object) != stops_.end();
}

void PanelWalk::Enter()
{
    // A remembered stop that is hidden or disabled gives way to the first usable one in the list;
    // if there is none, the focus stays where it is.
    QWidget* stop = last_ && last_->isVisible() && last_->isEnabled() ? last_.data() : nullptr;
    if (stop == nullptr) {
        for (QWidget* candidate : stops_) {
            if (candidate->isVisible() && candidate->isEnabled()) {
                stop = candidate;
                break;
            }
        }
    }
    if (stop != nullptr)
        stop->setFocus(Qt::ShortcutFocusReason);
}

void PanelWalk::Leave()
{
    commandLine_.setFocus(Qt::ShortcutFocusReason);
}

QRect PanelWalk::Place(const QWidget& stop) const
{
    // Stops may have different parents, so they are compared in window coordinates.
    return QRect(stop.mapTo(&window_, QPoint(0, 0)), stop.size());
}

QWidget* PanelWalk::Neighbour(const QWidget& from, int key) const
{
    const QRect here = Place(from);
    const QPoint centre = here.center();
    // Rows are the stops whose height overlaps; Left and Right stay in the
    // row, Up and Down go to the nearest row that way and there to the stop
    // nearest in x.
    QWidget* best = nullptr;
    long bestPrimary = std::numeric_limits<long>::max();
    long bestSecondary = std::numeric_limits<long>::max();
    for (QWidget* stop : stops_) {
        if (stop == &from || !stop->isVisible() || !stop->isEnabled())
            continue;
        const QRect there = Place(*stop);
        const QPoint other = there.center();
        // QRect::bottom() is the last row inside, so stops that merely touch, such as 0 to 39 and
        // 40 to 79, are in different rows.
        const bool sameRow = there.top() <= here.bottom() && there.bottom() >= here.top();
        long primary = 0;
        long secondary = 0;
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!sameRow || (key == Qt::Key_Left ? other.x() >= centre.x() : other.x() <= centre.x()))
                continue;
            primary = std::abs(other.x() - centre.x());
            secondary = std::abs(other.y() - centre.y());
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (sameRow || (key == Qt::Key_Up ? other.y() >= centre.y() : other.y() <= centre.y()))
                continue;
            // A row counts as one: stops within half a widget's height of
            // the nearest are in it.
            primary = std::abs(other.y() - centre.y()) / std::max(1, here.height() / 2);
            // For a stop 40 high the divisor above is 20, so rows 45 and 55 away both count as 2
            // and the distance in x decides between them.
            secondary = std::abs(other.x() - centre.x());
            break;
        default: return nullptr;
        }
        // Strict comparisons leave a full tie with the stop that comes first in the list.
        if (primary < bestPrimary || (primary == bestPrimary && secondary < bestSecondary)) {
            best = stop;
            bestPrimary = primary;
            bestSecondary = secondary;
        }
    }
    return best;
}

bool PanelWalk::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsStop(watched))
        return QObject::eventFilter(watched, event);
    auto* stop = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn)
        last_ = stop;
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored so that keypad arrows and Enter work too; a key with Shift, Ctrl
    // or Alt is passed on.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (QWidget* next = Neighbour(*stop, key->key()))
            next->setFocus(Qt::TabFocusReason);
        // Consumed even without a neighbour, so at the edge of the panels the focus stays put and
        // the stop does not handle the arrow itself.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down clicks once; the repeats are consumed without effect.
        if (auto* button = qobject_cast<QAbstractButton*>(stop); button != nullptr && !key->isAutoRepeat())
            button->click();
        return true;
    case Qt::Key_Escape: Leave(); return true;
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace hcgui
