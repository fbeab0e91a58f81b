#include "gui/app/DialogOwnership.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace hcgui {

DialogOwnership::DialogOwnership(QWidget& console, std::vector<QWidget*> dialogs, std::function<bool()> locked)
    : QObject(&console), console_(console), locked_(std::move(locked))
{
    // The native windows exist from here on, so the transient parent is
    // known to every show; the platform writes it (WM_TRANSIENT_FOR on X)
    // each time the window is mapped.
    for (QWidget* dialog : dialogs) {
        if (dialog == nullptr)
            continue;
        dialogs_.emplace_back(dialog);
        Adopt(*dialog);
    }
    // The console's native window is created when it is first shown (made
    // earlier, the window manager would place its frame differently).
    console_.installEventFilter(this);
    HookConsoleWindow();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &DialogOwnership::ConsoleActivated);
}

DialogOwnership::~DialogOwnership()
{
    if (consoleWindow_)
        consoleWindow_->removeEventFilter(this);
}

void DialogOwnership::HookConsoleWindow()
{
    if (consoleWindow_ || console_.windowHandle() == nullptr)
        return;
    consoleWindow_ = console_.windowHandle();
    // The console's window sees the click before any of its controls does,
    // and before the lock turns it away.
    consoleWindow_->installEventFilter(this);
}

void DialogOwnership::Adopt(QWidget& dialog)
{
    dialog.installEventFilter(this);
}

QWidget* DialogOwnership::Holder() const
{
    if (!locked_())
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // The one shown last is the one that locked the console.
    for (auto dialog = shown_.rbegin(); dialog != shown_.rend(); ++dialog) {
        if (*dialog && (*dialog)->isVisible())
            return *dialog;
    }
    return nullptr;
}

void DialogOwnership::BringIntoView(QWidget& dialog) const
{
    // Dragged almost off the screen, a dialog would take the keyboard back
    // with nothing of it to see: it comes fully onto the work area of the
    // console's screen, frame and all.
    const QScreen* screen = console_.screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top())
        dialog.move(dialog.pos() + QPoint(left - frame.left(), top - frame.top()));
}

bool DialogOwnership::BringBackHolder()
{
    QWidget* holder = Holder();
    if (holder == nullptr)
        return false;
    if (holder->isMinimized())
        holder->showNormal();
    BringIntoView(*holder);
    holder->raise();
    holder->activateWindow();
    return true;
}

bool DialogOwnership::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &console_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            HookConsoleWindow();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        // The native window exists by now and is mapped right after this
        // event; the platform writes the transient parent (WM_TRANSIENT_FOR
        // on X) as it maps it.
        auto* dialog = static_cast<QWidget*>(watched);
        if (QWindow* window = dialog->windowHandle())
            window->setTransientParent(consoleWindow_);
        shown_.erase(std::remove(shown_.begin(), shown_.end(), dialog), shown_.end());
        shown_.emplace_back(dialog);
    }
    if (watched == consoleWindow_) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // Once the click is over, so that the press and its release
            // both end where they began.
            BringBackHolder();
            break;
        case QEvent::Close:
            // The console stays open (its own handler refuses); the user is
            // shown what to finish first.
            if (BringBackHolder()) {
                event->ignore();
                return true;
            }
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DialogOwnership::ConsoleActivated(QWindow* focus)
{
    // The window manager has just given the console the keyboard (a click
    // on its title bar, Alt+Tab, the task list, another of the program's
    // windows closing): while a dialog holds the console, the keyboard goes
    // back to that dialog at once, wherever it came from.
    if (focus == nullptr || focus != consoleWindow_)
        return;
    BringBackHolder();
}

} // namespace hcgui
