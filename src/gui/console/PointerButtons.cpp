/*
 * Asks the X server itself for the pointer's buttons, and falls back on Qt's own record of them
 * where the program has no X11 connection.
 */
#include "gui/console/PointerButtons.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace hcgui {

bool PointerButtonHeld()
{
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return QGuiApplication::mouseButtons() != Qt::NoButton;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return false;
    // This waits for the server's answer, so each call costs a round trip. The reply belongs to
    // the caller and must be freed.
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (reply == nullptr)
        return false;
    constexpr unsigned kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
    const bool held = (reply->mask & kButtons) != 0;
    std::free(reply);
    return held;
}

} // namespace hcgui
