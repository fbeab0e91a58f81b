#pragma once
// The console's lock as the user meets it: while locked the window looks as
// it always does, but no mouse, wheel, key, accelerator or context-menu
// input reaches it or any of its controls, and the pointer shows the
// no-entry cursor over all of it. The window is never disabled: a disabled
// window would grey out its log and labels, which the user reads while a
// dialog composes statements.
#include <QObject>
#include <QPointer>

class QWidget;

namespace hcgui {

class ConsoleLock final : public QObject {
    Q_OBJECT
public:
    explicit ConsoleLock(QWidget& window);
    ~ConsoleLock() override;

    bool Locked() const { return locked_; }
    // Locking takes the keyboard focus from the window's controls and
    // unlocking gives it back to the control that had it, as the return of
    // the window's activation (not as the user's entry into the control).
    void SetLocked(bool locked);

    // The glass over the window's client area that holds the cursor and
    // the focus while locked; the mouse passes through it otherwise.
    QWidget& Pane() const { return *pane_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWindow(QObject* object) const;

    QWidget& window_;
    QWidget* pane_ = nullptr;
    QPointer<QWidget> lockedFocus_;
    bool locked_ = false;
};

} // namespace hcgui
