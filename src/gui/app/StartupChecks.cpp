/*
 * Settles, before any QApplication exists, whether the program may start: CheckStartup reads the
 * arguments first, and only a plain run goes on to the display. ChoosePlatform holds the decision
 * and reaches the system only through the probes it is given, while SystemProbes supplies the real
 * ones. The state that outlives a call is the X connection in heldProbe and the QT_QPA_PLATFORM
 * variable. After a successful check the caller must create the QApplication first and call
 * ReleaseDisplayProbe afterwards.
 */
#include "gui/app/StartupChecks.h"

#include "bridge/BridgeOptions.h"
#include "core/system/RunOptions.h"

#include <QLibraryInfo>
#include <QString>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#ifndef HOUSE_VERSION
#error "HOUSE_VERSION names the program's version; the build defines it"
#endif

namespace hcgui::startup {

namespace {

// Must view a string literal: Answer passes data() to a %s, which needs the terminating null that
// a string_view does not promise.
constexpr std::string_view kProgram = "house-console";

// getenv returns null for an unset variable, and a std::string must not be built from null, so
// unset and empty both come back as "".
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// "xcb:option=value" names the platform xcb; a list ("wayland;xcb") names
// no single one.
std::string PlatformName(const std::string& qpaPlatform)
{
    // The empty name matches neither xcb nor wayland, so ChoosePlatform accepts a list without
    // probing anything.
    if (qpaPlatform.find(';') != std::string::npos)
        return {};
    // Without a colon find gives npos, and substr then keeps the whole string.
    return qpaPlatform.substr(0, qpaPlatform.find(':'));
}

bool IsWaylandPlatform(const std::string& name)
{
    // Looks for the prefix at position 0 only, so variants such as "wayland-egl" get the same
    // checks as "wayland".
    return name.rfind("wayland", 0) == 0;
}

// Where libwayland looks for the compositor: WAYLAND_DISPLAY (wayland-0 when
// unset) in XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself when it is a path.
std::string WaylandSocketPath(const DisplayEnvironment& environment)
{
    // The default also guarantees that name is not empty, which front() below requires.
    const std::string name = environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
    if (name.front() == '/')
        return name;
    if (environment.runtimeDir.empty())
        return {};
    // With "/run/user/1000" and no WAYLAND_DISPLAY this gives "/run/user/1000/wayland-0".
    return environment.runtimeDir + "/" + name;
}

// Meant for after the X check has failed: a DISPLAY that is set is reported as not answering,
// without another try.
std::string XReason(const DisplayEnvironment& environment)
{
    if (environment.display.empty())
        return "DISPLAY is not set";
    return "no X server answers on DISPLAY=" + environment.display;
}

// Why the Wayland compositor cannot be used, or empty when it can.
std::string WaylandProblem(const DisplayEnvironment& environment, const DisplayProbes& probes)
{
    const std::string socket = WaylandSocketPath(environment);
    const std::string name = environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
    // The path is empty only when a relative name has no runtime directory to stand in. The checks
    // run in this order and the first failure is the one reported, so the plug-in is looked for
    // only once a compositor has answered.
    if (socket.empty())
        return "XDG_RUNTIME_DIR is not set for WAYLAND_DISPLAY=" + name;
    if (!probes.waylandCompositorAnswers(socket))
        return "no Wayland compositor answers on WAYLAND_DISPLAY=" + name;
    if (!probes.qtHasWaylandPlugin())
        return "Qt's Wayland platform plug-in, Debian package qt6-wayland, is not installed";
    return {};
}

PlatformChoice Usable(std::string platform)
{
    return PlatformChoice{true, std::move(platform), {}};
}

PlatformChoice Unusable(std::string reason)
{
    return PlatformChoice{false, {}, std::move(reason)};
}

// An X server whose last client leaves resets itself and drops the
// connections that arrive meanwhile; on a bare server (Xvfb, a kiosk) the
// probe's leaving would then let Qt's own connection fail. So the probe's
// connection stays open until Qt holds its own.
xcb_connection_t* heldProbe = nullptr;

bool XServerAnswers(const std::string& display)
{
    // xcb_connect returns a connection object even on failure, so the error has to be asked for,
    // and the failed object still has to be given to xcb_disconnect.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    if (!answers) {
        xcb_disconnect(connection);
        return false;
    }
    // The new connection is already open when the older one closes, so a repeated probe never
    // leaves the server without a client.
    if (heldProbe != nullptr)
        xcb_disconnect(heldProbe);
    heldProbe = connection;
    return true;
}

// Tests only that something accepts a connection on the socket; no Wayland message is exchanged.
bool WaylandCompositorAnswers(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null must fit too: where sun_path has 108 bytes, a path of 107 characters is
    // the longest accepted. A longer one counts as no answer rather than being cut to a different
    // path.
    if (socketPath.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// Qt looks for platform plug-ins in the folders of QT_PLUGIN_PATH and in its
// own plug-in folder, each under platforms/.
bool QtHasWaylandPlugin()
{
    std::vector<std::string> folders;
    const std::string extra = Variable("QT_PLUGIN_PATH");
    // Splits at colons and skips empty entries. For "/a::/b" (size 6) start runs 0, 3, 4 and end
    // 2, 3, 6, which keeps "/a" and "/b"; start then becomes 7 and the loop ends. An empty
    // variable adds no folder.
    for (std::size_t start = 0; start <= extra.size();) {
        const std::size_t end = std::min(extra.find(':', start), extra.size());
        if (end > start)
            folders.push_back(extra.substr(start, end - start));
        start = end + 1;
    }
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString());
    for (const std::string& folder : folders) {
        std::error_code error;
        // With the error_code forms a missing or unreadable folder throws nothing here; it ends
        // this inner loop and the next folder is tried.
        for (std::filesystem::directory_iterator it(std::filesystem::path(folder) / "platforms", error), end;
             !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.rfind("libqwayland", 0) == 0 && name.size() > 3 && name.ends_with(".so"))
                return true;
        }
    }
    return false;
}

// Writes all of text, or says on standard error why it could not.
int Answer(std::FILE* out, std::FILE* err, const std::string& text)
{
    // Cleared so that an older error is not reported as this one's; should the failing call leave
    // it at 0, EIO stands in.
    errno = 0;
    // The flush belongs to the check: short text may sit in the buffer, and a full disk would show
    // only when it is written out.
    const bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
    if (written)
        return 0;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(err, "%s: cannot write output: %s\n", kProgram.data(), std::strerror(error));
    return 1;
}

} // namespace

// The first argument that decides ends the reading, so "--help" wins over anything wrong that
// follows it, and a wrong argument before it is refused.
Arguments ReadArguments(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            return {Arguments::Action::Help, {}};
        if (argument == "--version")
            return {Arguments::Action::Version, {}};
        // The id is skipped whatever it looks like. A missing or empty id falls through to the
        // refusal below.
        if (argument == "-session" && i + 1 < argc && argv[i + 1][0] != '\0') {
            ++i;
            continue;
        }
        std::string message(kProgram);
        if (argument == "-session")
            message += ": option '-session' needs the session's id; try --help";
        else if (!argument.empty() && argument.front() == '-')
            message += ": unknown option '" + std::string(argument) + "'; try --help";
        else
            message += ": unexpected argument '" + std::string(argument) + "' (it takes no files); try --help";
        return {Arguments::Action::Refuse, std::move(message)};
    }
    return {};
}

DisplayEnvironment ReadDisplayEnvironment()
{
    // Four strings in the order of the struct's fields; swapping two would still compile.
    return DisplayEnvironment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
                              Variable("XDG_RUNTIME_DIR")};
}

DisplayProbes SystemProbes()
{
    return DisplayProbes{XServerAnswers, WaylandCompositorAnswers, QtHasWaylandPlugin};
}

PlatformChoice ChoosePlatform(const DisplayEnvironment& environment, const DisplayProbes& probes)
{
    // Probes only when called, and never with an empty display. Each path below calls it at most
    // once.
    const auto xAnswers = [&] { return !environment.display.empty() && probes.xServerAnswers(environment.display); };
    if (!environment.qpaPlatform.empty()) {
        const std::string name = PlatformName(environment.qpaPlatform);
        if (name == "xcb")
            return xAnswers() ? Usable({}) : Unusable(XReason(environment));
        if (IsWaylandPlatform(name)) {
            const std::string problem = WaylandProblem(environment, probes);
            return problem.empty() ? Usable({}) : Unusable(problem);
        }
        // Any other platform, "offscreen" for example, is left to Qt unprobed.
        return Usable({});
    }
    if (xAnswers())
        return Usable("xcb");
    // Here an unset WAYLAND_DISPLAY means no Wayland try at all; the wayland-0 default counts only
    // when the user named a wayland platform.
    if (environment.waylandDisplay.empty())
        return Unusable(XReason(environment));
    const std::string problem = WaylandProblem(environment, probes);
    if (problem.empty())
        return Usable("wayland");
    // Both failures are told, as in "DISPLAY is not set, and no Wayland compositor answers on
    // WAYLAND_DISPLAY=wayland-1".
    return Unusable(XReason(environment) + ", and " + problem);
}

// May be called when nothing is held, or twice, since the pointer is reset to null.
void ReleaseDisplayProbe()
{
    if (heldProbe != nullptr)
        xcb_disconnect(heldProbe);
    heldProbe = nullptr;
}

std::string NoDisplayLine(const std::string& reason)
{
    return std::string(kProgram) + ": cannot open a display (" + reason +
           "); start it in a desktop session, or use house-shell for the console without a window";
}

// The MQTT and run options are described by their own modules. main takes them out before
// ReadArguments sees the rest, which is why they are listed here but not known there.
std::string HelpText()
{
    return "Usage: house-console [--help | --version | --mqtt URL [MQTT options]]\n"
           "\n"
           "Opens the House Console, the home-automation console of one house, in a\n"
           "window of the desktop. Statements typed into its command line and the\n"
           "dialogs of its room widgets drive the house; numbers in statements are read\n"
           "with the decimal separator of the user's locale. Everything lives in memory\n"
           "and nothing is saved; closing the console window ends the program.\n"
           "\n"
           "It needs a desktop session: an X display, which on a Wayland desktop is\n"
           "XWayland, since the console places its own windows. house-shell is the same\n"
           "console without a window, on standard input and output.\n"
           "\n"
           "With --mqtt the console also serves the house on an MQTT broker, announced\n"
           "to Home Assistant (see the manual page for its topics): a change made there\n"
           "shows in the widgets and the log as the statement it amounts to.\n"
           "\n"
           "Options:\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n" +
           std::string(hc::bridge::BridgeOptionsHelp()) + std::string(hc::RunOptionsHelp()) +
           "\n"
           "Exit status: 0 once the console window is closed, 1 when no display can be\n"
           "opened or the MQTT broker refuses the login or TLS with it fails at the\n"
           "start or the --state file is refused, 2 for an unknown option or argument.\n";
}

std::string VersionText()
{
    return std::string(kProgram) + " " + HOUSE_VERSION + "\n";
}

// An empty result means go on; a status, 0 included, means the program ends with it.
std::optional<int> CheckStartup(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    const Arguments arguments = ReadArguments(argc, argv);
    switch (arguments.action) {
    case Arguments::Action::Help: return Answer(out, err, HelpText());
    case Arguments::Action::Version: return Answer(out, err, VersionText());
    case Arguments::Action::Refuse: std::fprintf(err, "%s\n", arguments.message.c_str()); return 2;
    case Arguments::Action::Run: break;
    }
    const PlatformChoice choice = ChoosePlatform(ReadDisplayEnvironment(), SystemProbes());
    if (!choice.usable) {
        ReleaseDisplayProbe();
        std::fprintf(err, "%s\n", NoDisplayLine(choice.reason).c_str());
        return 1;
    }
    // A platform is given only when QT_QPA_PLATFORM was unset or empty, so the overwrite flag
    // replaces no choice of the user's, yet does replace an empty value. It must be set before the
    // QApplication reads it.
    if (!choice.platform.empty())
        ::setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    return std::nullopt;
}

} // namespace hcgui::startup
