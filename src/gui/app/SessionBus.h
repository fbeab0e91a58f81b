#pragma once
// The toolkit asks the D-Bus session bus about accessibility, menus and
// themes. Where no session bus runs, libdbus would start one of its own
// (dbus-launch --autolaunch): a daemon that outlives the program and a file
// under $HOME, from a program that keeps no files. Before Qt starts, a
// missing bus is therefore named as one that cannot be reached; a bus that
// runs is used as ever, so a screen reader still finds the program.

namespace hcgui::startup {

// True when the session bus is named in the environment or listens at
// $XDG_RUNTIME_DIR/bus, where libdbus looks without starting anything.
bool SessionBusRuns();

// When no session bus runs, points DBUS_SESSION_BUS_ADDRESS at an address
// that refuses at once, so that nothing is launched.
void KeepToRunningSessionBus();

} // namespace hcgui::startup
