/*
 * Writes the desktop id as X properties on the program's top-level windows as they are shown.
 * Install puts a single filter on the application object, eventFilter picks out the windows, and
 * Mark writes through Qt's own xcb connection.
 */
#include "gui/app/DesktopId.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace hcgui {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // Waits for the server's answer. The 0 has the server create an atom it does not know yet, so
    // a null reply means the request failed.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb allocates the reply with malloc and leaves it to the caller to free.
    std::free(reply);
    return atom;
}

} // namespace

void DesktopId::Install(QObject& application)
{
    // A second call finds the first filter and adds none.
    if (application.findChild<DesktopId*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    application.installEventFilter(new DesktopId(&application));
}

void DesktopId::Mark(QWidget& window)
{
    const QByteArray id = QGuiApplication::desktopFileName().toUtf8();
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (id.isEmpty() || x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet.
    const auto native = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    for (const char* name : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"}) {
        const xcb_atom_t property = Atom(connection, name);
        if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
            continue;
        // In format 8 the length counts bytes, hence the size of the UTF-8 text and not its
        // characters.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, property, utf8, 8,
                            static_cast<uint32_t>(id.size()), id.constData());
    }
    // xcb buffers requests; without the flush the properties could still be waiting here when the
    // desktop looks for them.
    xcb_flush(connection);
}

bool DesktopId::eventFilter(QObject* watched, QEvent* event)
{
    // The native window exists by the show event and is mapped after it,
    // when the desktop reads its properties.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !widget->testAttribute(Qt::WA_DontShowOnScreen) &&
            widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup)
            Mark(*widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hcgui
