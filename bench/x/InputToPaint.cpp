// input-to-paint PROGRAM RUNS [ARG...]: starts PROGRAM (the real console or
// the minimal program) on the X display and measures, RUNS times each, the
// time from a user's input event, sent through XTEST, to the moment the X
// server shows its effect: a region of the screen read back with XGetImage
// differs from what it showed before the event. The program under test has
// no hooks; the screen is all that is watched. Prints one line per
// scenario: "NAME MEDIAN_MS SAMPLE_MS...". Without a window manager the
// console's client area and the minimal window stand at the screen's corner.
//
// Scenarios (each skipped when the program lacks what it needs):
//   dialog-open   a click on the Kitchen's fan widget -> its dialog painted
//   dialog-apply  Apply with two changed controls -> log painted, dialog gone
//   help-open     a click on "Command system help" -> help screen painted
//   submit-click  a click on "Process Command Line" -> log painted
//   submit-altp   Alt+P -> log painted
// With INPUT_TO_PAINT_ONLY=dialog-open in the environment, that scenario
// alone: the one whose probe no log line reaches, for a console that a flood
// of MQTT statements keeps busy meanwhile.
// The layout first: Xlib's macros (None among them) would break its names.
#include "gui/console/ConsoleLayout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* display = nullptr;
Window root = 0;

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

struct Rect {
    int x, y, w, h;
};

std::vector<char> Grab(const Rect& r)
{
    XImage* image =
        XGetImage(display, root, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    std::vector<char> pixels;
    if (image != nullptr) {
        pixels.assign(image->data, image->data + static_cast<std::size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
    }
    return pixels;
}

std::string Name(Window window)
{
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

bool Viewable(Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A viewable top-level window whose title starts with `prefix`.
Window Find(const std::string& prefix)
{
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            if (Name(children[i]).rfind(prefix, 0) == 0 && Viewable(children[i]))
                found = children[i];
        }
        XFree(children);
    }
    return found;
}

Window WaitFor(const std::string& prefix, int milliseconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < deadline) {
        if (Window window = Find(prefix))
            return window;
        Pause(10);
    }
    return 0;
}

void MoveTo(int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    Pause(20);
}

// Presses and releases the left button at a point; returns the moment of the
// release, the event a button acts on.
Clock::time_point Click(int x, int y)
{
    MoveTo(x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    Pause(30);
    const auto at = Clock::now();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    return at;
}

void Key(KeySym symbol, bool press)
{
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), press ? True : False, CurrentTime);
}

void Type(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        const KeySym symbol = *c == ' ' ? XK_space : static_cast<KeySym>(*c);
        Key(symbol, true);
        Key(symbol, false);
    }
    XSync(display, False);
}

// Polls the region until it differs from `before` and `done` holds; the
// milliseconds since `from`, or nothing after two seconds.
std::optional<double> Until(
    const Rect& region, const std::vector<char>& before, Clock::time_point from,
    const std::function<bool()>& done = [] { return true; })
{
    const auto deadline = from + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        if (Grab(region) != before && done())
            return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    }
    return std::nullopt;
}

void Close(Window window)
{
    static const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    static const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    for (int i = 0; i < 200 && Viewable(window); ++i)
        Pause(5);
    Pause(60);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(const char* name, const std::vector<double>& samples)
{
    std::printf("%s %.3f", name, Median(samples));
    for (double s : samples)
        std::printf(" %.3f", s);
    std::printf("\n");
    std::fflush(stdout);
}

struct Point {
    int x, y;
};

Point Centre(int left, int top, int width, int height)
{
    return {left + width / 2, top + height / 2};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: input-to-paint PROGRAM RUNS [ARG...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "input-to-paint: no X display\n");
        return 2;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "input-to-paint: the X server has no XTEST\n");
        return 2;
    }
    // A window the program destroys between a look-up and a query is no
    // fault of the measurement.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));

    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> args{argv[1]};
        for (int i = 3; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execv(argv[1], args.data());
        _exit(127);
    }
    const bool console = std::string(argv[1]).find("house-console") != std::string::npos;
    const Window main = WaitFor(console ? "Console and Command Based Interface" : "Minimal", 20000);
    if (main == 0) {
        std::fprintf(stderr, "input-to-paint: the program showed no window\n");
        kill(child, SIGKILL);
        return 1;
    }
    Pause(1500); // start-up settles: first frames, fonts, the first ticks

    using namespace hcgui;
    const RoomPanelRow& kitchen = kRoomPanels[9];
    const Point fanWidget =
        Centre(kitchen.left + kitchen.shape.widgetLeft[1], kitchen.top + kWidgetTop, kWidgetWidth[1], kWidgetHeight);
    const Point helpButton = Centre(kButton2.left, kButton2.top, kButton2.width, kButton2.height);
    const Point processButton =
        Centre(kCommandLineButton.left, kCommandLineButton.top, kCommandLineButton.width, kCommandLineButton.height);
    // The log's left part: new lines show there, and no dialog covers it.
    const Rect logLeft{kMemo1.left + 2, kMemo1.top + 2, 440, kMemo1.height - 4};
    // The middle of the screen, where a dialog opens centred.
    const Rect middle{screenWidth / 2 - 16, screenHeight / 2 - 16, 32, 32};
    // Inside the help screen at its designed place (587 x 446 at 169, 24).
    const Rect helpInside{169 + 280, 24 + 200, 32, 32};
    const char* dialogTitle = console ? "Fan Control" : "Minimal dialog";
    const char* helpTitle = console ? "Command System Help Screen" : "Minimal dialog";
    // The minimal program stands in for a device dialog or, at the help
    // screen's size, for a help screen.
    const bool minimalHelp = !console && argc >= 7 && std::atoi(argv[3]) == 587;

    const char* only = std::getenv("INPUT_TO_PAINT_ONLY");
    const bool dialogOnly = only != nullptr && std::string(only) == "dialog-open";

    std::vector<double> samples;
    auto open = [&](const Rect& probe, Point at, const char* title) -> std::optional<double> {
        const std::vector<char> before = Grab(probe);
        const auto from = Click(at.x, at.y);
        const auto took = Until(probe, before, from);
        WaitFor(title, 2000);
        return took;
    };

    if (!minimalHelp) {
        samples.clear();
        for (int i = 0; i < runs; ++i) {
            if (auto took = open(middle, fanWidget, dialogTitle))
                samples.push_back(*took);
            if (Window dialog = WaitFor(dialogTitle, 2000))
                Close(dialog);
        }
        Report("dialog-open", samples);
    }

    if (!minimalHelp && !dialogOnly) {
        // The fan dialog's Power and Speed groups, and Apply, by turns
        // "On" with speed 1 and "Off" with speed 3: two statements each time.
        samples.clear();
        for (int i = 0; i < runs; ++i) {
            open(middle, fanWidget, dialogTitle);
            const Window dialog = WaitFor(dialogTitle, 2000);
            if (dialog == 0)
                continue;
            int dx = 0, dy = 0;
            Window ignored = 0;
            XTranslateCoordinates(display, dialog, root, 0, 0, &dx, &dy, &ignored);
            const bool on = i % 2 == 0;
            Click(dx + 96 + 16, dy + 56 + (on ? 55 : 28));
            Click(dx + 80 + 14 + (on ? 0 : 96), dy + 160 + 30);
            Pause(40);
            const std::vector<char> before = Grab(logLeft);
            const auto from = Click(dx + 80 + 37, dy + 243 + 12);
            if (auto took = Until(logLeft, before, from, [&] { return !Viewable(dialog); }))
                samples.push_back(*took);
            if (Viewable(dialog))
                Close(dialog);
            Pause(60);
        }
        Report("dialog-apply", samples);
    }

    if ((console || minimalHelp) && !dialogOnly) {
        samples.clear();
        for (int i = 0; i < runs; ++i) {
            if (auto took = open(helpInside, helpButton, helpTitle))
                samples.push_back(*took);
            if (Window help = WaitFor(helpTitle, 2000))
                Close(help);
        }
        Report("help-open", samples);
    }

    if (console && !dialogOnly) {
        // By turns, so that the log's picture changes even once it scrolls.
        const char* statements[] = {"on kitchen fan", "off kitchen fan"};
        auto submit = [&](bool accelerator) {
            samples.clear();
            for (int i = 0; i < runs; ++i) {
                // The focus into the command line (a click on the button takes it).
                Click(kEdit1.left + 40, kEdit1.top + 10);
                Type(statements[i % 2]);
                Pause(60);
                const std::vector<char> before = Grab(logLeft);
                std::optional<double> took;
                if (accelerator) {
                    Key(XK_Alt_L, true);
                    XSync(display, False);
                    const auto from = Clock::now();
                    Key(XK_p, true);
                    XFlush(display);
                    took = Until(logLeft, before, from);
                    Key(XK_p, false);
                    Key(XK_Alt_L, false);
                    XSync(display, False);
                } else {
                    took = Until(logLeft, before, Click(processButton.x, processButton.y));
                }
                if (took)
                    samples.push_back(*took);
                Pause(150);
            }
            Report(accelerator ? "submit-altp" : "submit-click", samples);
        };
        submit(false);
        submit(true);
    }

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
