/*
 * Checks what the console decides at startup: how it reads its arguments, which display platform
 * it picks, and what it prints and returns when it only answers or refuses. ReadArguments and
 * ChoosePlatform are run over tables of cases, the latter against a FakeSystem whose probes answer
 * from plain strings and log each question, so no real display is touched. The answers go through
 * CheckStartup as a whole, with temporary files or /dev/full in place of the standard streams, and
 * both the text and the exit status are compared.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/app/StartupChecks.h"

namespace hcgui::startup {
namespace {

using Action = Arguments::Action;

// One command line and what it must lead to; the message is empty unless the action is Refuse.
struct ArgumentCase {
    std::vector<const char*> arguments; // after the program's name
    Action action;
    std::string message;
};

TEST(StartupArguments, TakesHelpVersionAndASessionIdAndRefusesAllElse)
{
    // clang-format off
    const ArgumentCase cases[] = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        // The first argument that decides, decides.
        {{"--help", "--bogus"}, Action::Help, ""},
        {{"--version", "--help"}, Action::Version, ""},
        {{"--bogus", "--help"}, Action::Refuse, "house-console: unknown option '--bogus'; try --help"},
        // What an X session manager restores the program with.
        {{"-session", "10d2c6e7f1a3b"}, Action::Run, ""},
        {{"-session", "10d2c6e7f1a3b", "--version"}, Action::Version, ""},
        {{"-session"}, Action::Refuse, "house-console: option '-session' needs the session's id; try --help"},
        {{"-session", ""}, Action::Refuse, "house-console: option '-session' needs the session's id; try --help"},
        // Qt's other options are not the console's: the environment sets them.
        {{"-platform", "offscreen"}, Action::Refuse, "house-console: unknown option '-platform'; try --help"},
        {{"-display", ":0"}, Action::Refuse, "house-console: unknown option '-display'; try --help"},
        {{"-h"}, Action::Refuse, "house-console: unknown option '-h'; try --help"},
        {{"--help=all"}, Action::Refuse, "house-console: unknown option '--help=all'; try --help"},
        {{"-"}, Action::Refuse, "house-console: unknown option '-'; try --help"},
        {{"--"}, Action::Refuse, "house-console: unknown option '--'; try --help"},
        {{"house.txt"}, Action::Refuse, "house-console: unexpected argument 'house.txt' (it takes no files); try --help"},
        {{""}, Action::Refuse, "house-console: unexpected argument '' (it takes no files); try --help"},
    };
    // clang-format on
    for (const ArgumentCase& c : cases) {
        // The program's name comes first, as in main, and is not judged as an argument. No null
        // pointer closes this array, so ReadArguments has to stop at the count it is given.
        std::vector<const char*> argv{"house-console"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // The brackets make an empty argument visible in a failure: "-session" followed by ""
        // shows as [-session] [].
        std::string shown;
        for (const char* a : c.arguments)
            shown += std::string(" [") + a + "]";
        const Arguments read = ReadArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(read.action, c.action) << shown;
        EXPECT_EQ(read.message, c.message) << shown;
    }
}

// A system as the probes see it, and which probes were asked.
struct FakeSystem {
    std::string xDisplayUp;      // the one DISPLAY an X server answers on
    std::string waylandSocketUp; // the one socket a compositor listens on
    bool waylandPlugin = false;
    std::vector<std::string> asked;

    // The probes hold a pointer to this object and write to its log, so it has to outlive them and
    // stay where it is while they are in use.
    DisplayProbes Probes()
    {
        return DisplayProbes{[this](const std::string& display) {
                                 asked.push_back("x " + display);
                                 // An empty xDisplayUp means that no server runs; without the
                                 // first test, a question about an empty DISPLAY would match it
                                 // and succeed.
                                 return !xDisplayUp.empty() && display == xDisplayUp;
                             },
                             [this](const std::string& socket) {
                                 // Gets the full socket path, already joined from the runtime
                                 // directory and the display's name, and not WAYLAND_DISPLAY as it
                                 // was set.
                                 asked.push_back("wayland " + socket);
                                 return !waylandSocketUp.empty() && socket == waylandSocketUp;
                             },
                             [this] {
                                 asked.push_back("plugin");
                                 return waylandPlugin;
                             }};
    }
};

// An environment, the system behind it and the choice expected. An empty platform beside usable
// means that the user's own QT_QPA_PLATFORM stands; without usable it means that there is nothing
// to start on, and reason says why.
struct PlatformCase {
    const char* what;
    DisplayEnvironment environment; // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR
    std::string xUp;
    std::string waylandUp;
    bool plugin;
    bool usable;
    std::string platform;
    std::string reason;
};

TEST(StartupDisplay, ChoosesXWhereItAnswersAndSaysWhyWhereNothingDoes)
{
    // Joined with "wayland-0" this gives /run/user/1000/wayland-0, the path the probe must be
    // asked for. A WAYLAND_DISPLAY that is itself a path is used as it is, and needs no runtime
    // directory.
    const std::string run = "/run/user/1000";
    // clang-format off
    const PlatformCase cases[] = {
        {"nothing set", {"", "", "", run}, "", "", true, false, "", "DISPLAY is not set"},
        {"an X desktop", {"", ":0", "", run}, ":0", "", false, true, "xcb", ""},
        {"X over ssh", {"", "localhost:10.0", "", ""}, "localhost:10.0", "", false, true, "xcb", ""},
        {"DISPLAY names no server", {"", ":7", "", run}, ":0", "", false, false, "",
         "no X server answers on DISPLAY=:7"},
        {"Wayland with XWayland: X wins", {"", ":1", "wayland-0", run}, ":1", run + "/wayland-0", true, true, "xcb",
         ""},
        {"Wayland with XWayland, no Qt plug-in", {"", ":1", "wayland-0", run}, ":1", run + "/wayland-0", false, true,
         "xcb", ""},
        {"Wayland alone with Qt's plug-in", {"", "", "wayland-0", run}, "", run + "/wayland-0", true, true, "wayland",
         ""},
        {"Wayland socket given as a path", {"", "", "/tmp/wl/socket", ""}, "", "/tmp/wl/socket", true, true,
         "wayland", ""},
        {"Wayland alone without Qt's plug-in", {"", "", "wayland-0", run}, "", run + "/wayland-0", false, false, "",
         "DISPLAY is not set, and Qt's Wayland platform plug-in, Debian package qt6-wayland, is not installed"},
        {"WAYLAND_DISPLAY names no compositor", {"", "", "wayland-9", run}, "", run + "/wayland-0", true, false, "",
         "DISPLAY is not set, and no Wayland compositor answers on WAYLAND_DISPLAY=wayland-9"},
        {"WAYLAND_DISPLAY without XDG_RUNTIME_DIR", {"", "", "wayland-0", ""}, "", run + "/wayland-0", true, false,
         "", "DISPLAY is not set, and XDG_RUNTIME_DIR is not set for WAYLAND_DISPLAY=wayland-0"},
        {"neither answers", {"", ":3", "wayland-3", run}, "", "", true, false, "",
         "no X server answers on DISPLAY=:3, and no Wayland compositor answers on WAYLAND_DISPLAY=wayland-3"},
        // A platform the user names is the user's.
        {"offscreen needs no display", {"offscreen", "", "", ""}, "", "", false, true, "", ""},
        {"minimal with options", {"minimal:enable_fonts", "", "", ""}, "", "", false, true, "", ""},
        {"a list is Qt's to try", {"wayland;xcb", "", "", ""}, "", "", false, true, "", ""},
        {"xcb named, X answers", {"xcb", ":0", "", ""}, ":0", "", false, true, "", ""},
        {"xcb with options, X answers", {"xcb:nograb", ":0", "", ""}, ":0", "", false, true, "", ""},
        {"xcb named, no DISPLAY", {"xcb", "", "wayland-0", run}, "", run + "/wayland-0", true, false, "",
         "DISPLAY is not set"},
        {"xcb named, no server", {"xcb", ":5", "", ""}, "", "", false, false, "", "no X server answers on DISPLAY=:5"},
        {"wayland named, compositor up", {"wayland", ":0", "wayland-1", run}, ":0", run + "/wayland-1", true, true, "",
         ""},
        {"wayland named, default socket", {"wayland", "", "", run}, "", run + "/wayland-0", true, true, "", ""},
        {"wayland-egl named, no compositor", {"wayland-egl", ":0", "wayland-1", run}, ":0", "", true, false, "",
         "no Wayland compositor answers on WAYLAND_DISPLAY=wayland-1"},
        {"wayland named, no plug-in", {"wayland", "", "wayland-1", run}, "", run + "/wayland-1", false, false, "",
         "Qt's Wayland platform plug-in, Debian package qt6-wayland, is not installed"},
    };
    // clang-format on
    for (const PlatformCase& c : cases) {
        // A new system for each case, with an empty log, so no answer carries over from the row
        // before.
        FakeSystem system{c.xUp, c.waylandUp, c.plugin, {}};
        const PlatformChoice choice = ChoosePlatform(c.environment, system.Probes());
        EXPECT_EQ(choice.usable, c.usable) << c.what;
        EXPECT_EQ(choice.platform, c.platform) << c.what;
        // The text is compared in full. When both ways were open to try, the X reason comes first
        // and the Wayland one follows after ", and "; when the user named a platform, only the
        // reason for that one appears.
        EXPECT_EQ(choice.reason, c.reason) << c.what;
    }
}

TEST(StartupDisplay, AsksNoDisplayServerForAPlatformThatNeedsNone)
{
    // Everything is up here, so a needless question would be answered with yes and leave the
    // choice unchanged; only the log can show that it was asked.
    FakeSystem system{":0", "/run/user/1000/wayland-0", true, {}};
    const PlatformChoice choice =
        ChoosePlatform(DisplayEnvironment{"offscreen", ":0", "wayland-0", "/run/user/1000"}, system.Probes());
    EXPECT_TRUE(choice.usable);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(system.asked.empty()) << system.asked.front();
}

TEST(StartupDisplay, PrefersXWithoutAskingTheCompositor)
{
    FakeSystem system{":1", "/run/user/1000/wayland-0", true, {}};
    ChoosePlatform(DisplayEnvironment{"", ":1", "wayland-0", "/run/user/1000"}, system.Probes());
    // The log must hold this one question and no other: with X answering, neither the compositor
    // nor the plug-in is asked about.
    EXPECT_EQ(system.asked, std::vector<std::string>{"x :1"});
}

TEST(StartupDisplay, TheLineNamesTheReasonAndTheWayOut)
{
    // The reason goes between the brackets unchanged, so it has to read well without a full stop.
    // The line comes back without a newline.
    EXPECT_EQ(NoDisplayLine("DISPLAY is not set"),
              "house-console: cannot open a display (DISPLAY is not set); start it in a desktop session, or use "
              "house-shell for the console without a window");
}

// Everything written to a file, read back.
std::string Contents(std::FILE* file)
{
    // The stream was last written to, and the buffered bytes must reach the file before its
    // position is moved and reading starts.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // An int, because EOF has to differ from each possible byte; in a char, 0xff could be taken
    // for the end.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text.push_back(static_cast<char>(c));
    return text;
}

// An argument that ends the startup, with the exit status and the full text expected on either
// stream.
struct AnswerCase {
    const char* argument;
    int status;
    std::string out;
    std::string err;
};

TEST(StartupAnswers, HelpAndVersionGoToStandardOutputAndRefusalsToStandardError)
{
    // An answer that was asked for exits with 0 and leaves the error stream empty; a refusal exits
    // with 2 and leaves the output empty, so a script reading the output never takes an error for
    // an answer.
    const AnswerCase cases[] = {
        {"--help", 0, HelpText(), ""},
        {"--version", 0, std::string("house-console ") + HOUSE_EXPECTED_VERSION + "\n", ""},
        {"--verbose", 2, "", "house-console: unknown option '--verbose'; try --help\n"},
    };
    for (const AnswerCase& c : cases) {
        // Both streams are captured separately, so text sent to the wrong one fails twice. tmpfile
        // removes its file when the stream is closed.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_NE(err, nullptr);
        // CheckStartup takes pointers to writable characters, as main does, so both strings are
        // copied out of their literals. The closing null pointer is not part of the count of 2.
        char program[] = "house-console";
        std::string argument = c.argument;
        char* argv[] = {program, argument.data(), nullptr};
        const std::optional<int> status = CheckStartup(2, argv, out, err);
        // Fatal, since the next line dereferences it; an empty optional would mean that there is
        // no status to exit with.
        ASSERT_TRUE(status.has_value()) << c.argument;
        EXPECT_EQ(*status, c.status) << c.argument;
        EXPECT_EQ(Contents(out), c.out) << c.argument;
        EXPECT_EQ(Contents(err), c.err) << c.argument;
        std::fclose(out);
        std::fclose(err);
    }
}

TEST(StartupAnswers, HelpNamesBothOptionsAndTheShell)
{
    const std::string help = HelpText();
    // Only these parts are fixed, so the wording around them may change. The blanks around an
    // option pin it to the start of an indented entry; a mention inside a sentence would not
    // match.
    for (const char* part : {"Usage: house-console [--help | --version | --mqtt URL [MQTT options]]\n", "  --help ",
                             "  --version ", "  --mqtt URL ", "house-shell", "Exit status: 0"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(StartupAnswers, OutputThatCannotBeWrittenIsAFailure)
{
    for (const char* argument : {"--help", "--version"}) {
        // Opening succeeds and only writing fails. A text as short as the version line fits in the
        // stream's buffer, so the error appears no earlier than the flush: CheckStartup has to
        // flush before it can report success.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr) << "/dev/full";
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        char program[] = "house-console";
        std::string text = argument;
        char* argv[] = {program, text.data(), nullptr};
        // Status 1 keeps failed output apart from a refused argument, which gives 2.
        EXPECT_EQ(CheckStartup(2, argv, full, err), std::optional<int>(1)) << argument;
        // The end of the line is the system's text for ENOSPC, so errno has to be picked up before
        // another call can change it.
        EXPECT_EQ(Contents(err), "house-console: cannot write output: No space left on device\n") << argument;
        std::fclose(full);
        std::fclose(err);
    }
}

} // namespace
} // namespace hcgui::startup
