// gui_x_close TITLE [SECONDS]: waits until a window with this title is shown
// on the X display, then asks it to close as a window manager's close box
// does (WM_DELETE_WINDOW), asking again each half second while it stays:
// on a bare Xvfb without a window manager a request that comes while the
// program is still settling can be lost. Exit 0 once the window is gone,
// 1 if no such window appeared or it did not go within the time.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The zero argument lets the server create an atom it doesn't know yet. A failed request gives
// XCB_ATOM_NONE. Replies are allocated by xcb and belong to the caller, and free accepts the null
// of a failed one.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Returns an empty string when the window is gone, lacks the property or holds it in another type.
// The length of 1024 counts 32-bit units, so at most 4096 bytes are read.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr);
    std::string value;
    if (reply != nullptr) {
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return value;
}

// Viewable means that the window and all its ancestors are mapped. A destroyed window gives no
// reply and counts as not viewable, so main sees a hidden window and a destroyed one alike as
// closed.
bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// Searches depth first, because a window manager may put a program's window inside a frame of its
// own. A window that vanishes during the search is merely not found.
xcb_window_t Find(xcb_connection_t* connection, xcb_window_t parent, const std::string& title, xcb_atom_t netName,
                  xcb_atom_t utf8)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr);
    if (tree == nullptr)
        return XCB_WINDOW_NONE;
    xcb_window_t found = XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < count && found == XCB_WINDOW_NONE; ++i) {
        const xcb_window_t child = children[i];
        // The UTF-8 name is tried first, then the older WM_NAME, for programs that set only that
        // one.
        const bool named = Property(connection, child, netName, utf8) == title ||
                           Property(connection, child, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title;
        if (named && Viewable(connection, child))
            found = child;
        else
            found = Find(connection, child, title, netName, utf8);
    }
    // The children array lies inside the reply, so it can be freed only after the loop.
    std::free(tree);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gui_x_close TITLE [SECONDS]\n");
        return 2;
    }
    const std::string title = argv[1];
    // Text that isn't a number becomes 0, which still allows one search and one request.
    const int seconds = argc == 3 ? std::atoi(argv[2]) : 30;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "gui_x_close: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");

    // One deadline covers both phases: if the window takes 25 of 30 seconds to appear, 5 remain
    // for closing it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    xcb_window_t window = XCB_WINDOW_NONE;
    while ((window = Find(connection, root, title, netName, utf8)) == XCB_WINDOW_NONE) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "gui_x_close: no window \"%s\" within %d s\n", title.c_str(), seconds);
            xcb_disconnect(connection);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("found window 0x%x \"%s\"\n", window, title.c_str());

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the data five 32-bit words; WM_PROTOCOLS expects the protocol's atom in the
    // first and a timestamp in the second.
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    for (int requests = 1;; ++requests) {
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events it selected.
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(connection);
        // Five looks 100 ms apart make up the half second, and the wait ends early once the window
        // goes. The test after it catches a window that closed during the last sleep.
        for (int wait = 0; wait < 5 && Viewable(connection, window); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!Viewable(connection, window)) {
            std::printf("window closed after %d request(s)\n", requests);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "gui_x_close: \"%s\" did not close within %d s\n", title.c_str(), seconds);
            xcb_disconnect(connection);
            return 1;
        }
    }
    xcb_disconnect(connection);
    return 0;
}
