#pragma once
// The console's lock as the user meets it: while locked the window looks as
// it always does, but no mouse, wheel, key, accelerator or context-menu
// input reaches it or any of its controls, and the pointer shows the
// no-entry cursor over all of it. The window is never disabled: a disabled
// window would grey out its log and labels, which the user reads while a
// dialog composes statements.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace hcgui {

class ConsoleLock final : public QObject {
    Q_OBJECT
public:
    // `usable` reads the console's own enabled flag: the lock is decided
    // there alone, and this class keeps no copy of it.
    ConsoleLock(QWidget& window, std::function<bool()> usable);
    ~ConsoleLock() override;

    bool Locked() const { return !usable_(); }
    // Brings the window in line with the flag; run whenever it changed.
    // Locking takes the keyboard focus from the window's controls and
    // unlocking gives it back to the control that had it, as the return of
    // the window's activation (not as the user's entry into the control).
    void Follow();
    // Every handler of a control's signal runs through here. The lock stops
    // every input event on its way in, but what reaches a control without
    // one (an assistive tool's press or edit) still changes the control and
    // signals it: while locked the handler does not run and `undo` puts the
    // control back, so that it keeps showing the house.
    void Deliver(const std::function<void()>& handler, const std::function<void()>& undo = {}) const;

    // The glass over the window's client area that holds the cursor and
    // the focus while locked; the mouse passes through it otherwise.
    QWidget& Pane() const { return *pane_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWindow(QObject* object) const;

    QWidget& window_;
    std::function<bool()> usable_;
    QWidget* pane_ = nullptr;
    QPointer<QWidget> lockedFocus_;
    // Whether the filter and the pane hold the window now.
    bool engaged_ = false;
};

} // namespace hcgui
