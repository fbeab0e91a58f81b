#pragma once
// Every window of the program draws the keyboard focus from the moment it is
// shown. Qt's styles draw the focus frame only once the window has seen a
// Tab key, so the control that has the focus at the opening (a dialog's
// Apply) would look like every other until a key is pressed.
#include <QObject>

namespace hcgui {

class VisibleFocus final : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application; lives as its child.
    static void Install(QObject& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace hcgui
