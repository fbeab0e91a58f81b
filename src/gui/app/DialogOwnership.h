#pragma once
// The device dialogs belong to the console, as a desktop expects of a
// window's dialogs: each is transient for the console, so the window manager
// keeps it above the console and minimises and restores it with the console.
// While a dialog holds the console locked, whatever the user does to the
// console (a click on it, activating it from the task list or Alt+Tab, an
// attempt to close it) brings that dialog back: restored if it was
// minimised, raised, and given the keyboard.
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <vector>

class QWidget;

namespace hcgui {

class DialogOwnership final : public QObject {
    Q_OBJECT
public:
    // locked tells whether a dialog holds the console. The console and the
    // dialogs must outlive this object.
    DialogOwnership(QWidget& console, std::vector<QWidget*> dialogs, std::function<bool()> locked);
    ~DialogOwnership() override;

    // The window that holds the locked console: a modal message box open
    // over it, else the device dialog that is shown; none while the
    // console is usable.
    QWidget* Holder() const;
    // Restores, raises and activates the holder; false if there is none.
    bool BringBackHolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Adopt(QWidget& dialog);
    void HookConsoleWindow();
    void ConsoleActivated(QWindow* focus);
    void BringIntoView(QWidget& dialog) const;

    QWidget& console_;
    QPointer<QWindow> consoleWindow_;
    std::vector<QPointer<QWidget>> dialogs_;
    std::vector<QPointer<QWidget>> shown_;
    std::function<bool()> locked_;
};

} // namespace hcgui
