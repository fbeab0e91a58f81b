#pragma once
// The desktop entry's id on every window the program maps, where the
// desktop reads it: on X, _GTK_APPLICATION_ID (GNOME Shell) and
// _KDE_NET_WM_DESKTOP_FILE (KDE Plasma), which Qt writes only on Wayland (as
// the app id). The id is QGuiApplication::desktopFileName(), which the
// program sets once, to the installed entry's name; no id, nothing written.
#include <QObject>

class QWidget;

namespace hcgui {

class DesktopId final : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application; lives as its child.
    static void Install(QObject& application);

    // Writes the id on the window's native window now (X only).
    static void Mark(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace hcgui
