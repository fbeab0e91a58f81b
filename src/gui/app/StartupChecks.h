#pragma once
// What house-console decides before Qt starts: its command line (--help and
// --version need no display) and the display it can open. Qt's platform
// plug-in ends the process with an abort when it cannot connect; this runs
// first, so a session without a display gets one line and status 1 instead.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace hcgui::startup {

struct Arguments {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    // For Refuse: the line for standard error.
    std::string message;
};

// The console takes --help and --version. The one option of Qt's let through
// is "-session ID", which an X session manager appends when it restores the
// programs of the last session.
Arguments ReadArguments(int argc, const char* const* argv);

// The variables that decide the display; an empty value counts as unset.
struct DisplayEnvironment {
    std::string qpaPlatform;    // QT_QPA_PLATFORM
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string runtimeDir;     // XDG_RUNTIME_DIR
};

DisplayEnvironment ReadDisplayEnvironment();

// Looks at the running system; replaced by a table in the tests.
struct DisplayProbes {
    std::function<bool(const std::string& display)> xServerAnswers;
    std::function<bool(const std::string& socketPath)> waylandCompositorAnswers;
    std::function<bool()> qtHasWaylandPlugin;
};

DisplayProbes SystemProbes();

struct PlatformChoice {
    bool usable = false;
    // The platform to hand Qt through QT_QPA_PLATFORM; empty: leave Qt's as it is.
    std::string platform;
    // When not usable: why, for the line on standard error.
    std::string reason;
};

// Where QT_QPA_PLATFORM is unset, an X display that answers is used through
// xcb (XWayland on a Wayland desktop), since the console places its dialogs
// and help screens itself and only X lets a program do that; a Wayland
// compositor alone is used through Qt's Wayland plug-in when it is there. A
// platform the user named is taken as it is: xcb and wayland are checked
// first, since their plug-ins abort when they cannot connect.
PlatformChoice ChoosePlatform(const DisplayEnvironment& environment, const DisplayProbes& probes);

// The line printed when no display can be opened.
std::string NoDisplayLine(const std::string& reason);

std::string HelpText();
std::string VersionText();

// Runs before the QApplication is created: answers --help and --version,
// refuses other arguments, checks the display and hands Qt its platform.
// Returns the exit status when the program ends here.
std::optional<int> CheckStartup(int argc, char** argv, std::FILE* out, std::FILE* err);

// Closes the connection by which CheckStartup found the X server; called
// once the application has its own.
void ReleaseDisplayProbe();

} // namespace hcgui::startup
