"""The real house-console on a desktop of the test's own, for the tests that
drive it as a user does and read it as the window manager and a screen
reader see it.

- A display: Xvfb under openbox, or GNOME's mutter (headless, Wayland) with
  its XWayland; mutter needs the session bus, so the test runs inside a
  D-Bus session of its own (in_own_session).
- Input as the user gives it: through XTEST (xdotool) on the X server, and
  under mutter, where XTEST input stays inside XWayland and never reaches
  the window manager's key bindings, through mutter's own seat (its remote
  desktop interface on the session bus).
- Reading: window properties with xprop, pixels with Xlib's XGetImage, the
  controls (their places on the screen, focus, selection, text) over the
  AT-SPI bus.

Every wait is bounded polling for the state wanted, never a sleep that
assumes the machine's speed.

Runs under Debian's own python3, where python3-gi puts the bindings.
"""
import ctypes
import ctypes.util
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

SKIP = 77
CONSOLE_TITLE = "Console and Command Based Interface"
# Generous: a loaded machine runs X servers, window managers and the bus side
# by side with the builds.
PATIENCE = 30.0

warnings.filterwarnings("ignore", category=DeprecationWarning)
try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
except (ImportError, ValueError) as error:
    Atspi = None
    IMPORT_ERROR = error


class Failure(Exception):
    """A check that cannot go on: the test ends with it."""


def wait_for(what, probe, seconds=PATIENCE, interval=0.05):
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(interval)


def settles(probe, seconds=1.0, interval=0.05):
    """True if probe() stays true for the whole time: for what must NOT happen."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not probe():
            return False
        time.sleep(interval)
    return bool(probe())


class Checks:
    def __init__(self):
        self.failures = []

    def check(self, what, actual, wanted):
        if actual == wanted:
            print(f"ok: {what}: {actual!r}")
        else:
            print(f"FAIL: {what}: {actual!r}, wanted {wanted!r}")
            self.failures.append(what)
        return actual == wanted

    def true(self, what, condition, detail=""):
        if condition:
            print(f"ok: {what}")
        else:
            print(f"FAIL: {what}{': ' + detail if detail else ''}")
            self.failures.append(what)
        return bool(condition)

    def summary(self, name):
        if self.failures:
            print(f"{len(self.failures)} check(s) failed")
            return 1
        print(f"all {name} checks passed")
        return 0


def require(*tools):
    missing = [tool for tool in tools if not shutil.which(tool)]
    if Atspi is None:
        missing.append(f"AT-SPI for Python ({IMPORT_ERROR}; python3-gi, gir1.2-atspi-2.0)")
    if missing:
        print(f"SKIP: not installed: {', '.join(missing)} (scripts/install-deps.sh test installs them)")
        sys.exit(SKIP)


def in_own_session(script):
    """Re-runs the script inside a D-Bus session of its own, with a runtime
    folder of its own: the accessibility bus, and mutter's, end with it, and
    two runs side by side never share a bus. Returns None inside it."""
    if os.environ.get("HOUSE_X_SESSION") == "1":
        return None
    runtime = tempfile.mkdtemp(prefix="house-x-session-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, HOUSE_X_SESSION="1", XDG_RUNTIME_DIR=runtime)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
        env.pop(name, None)
    try:
        return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(script)] + sys.argv[1:],
                              env=env).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


# -- pixels through Xlib --------------------------------------------------------

class Pixels:
    """The screen's pixels as the X server holds them (XGetImage on the root)."""

    def __init__(self):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        self.x = ctypes.CDLL(name)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    def grab(self, left, top, width, height):
        """Rows of (r, g, b) of a rectangle of the screen."""
        display = self.x.XOpenDisplay(None)
        if not display:
            raise Failure("XOpenDisplay failed")
        try:
            root = self.x.XDefaultRootWindow(display)
            all_planes = (1 << 64) - 1
            z_pixmap = 2
            image = self.x.XGetImage(display, root, left, top, width, height, all_planes, z_pixmap)
            if not image:
                raise Failure(f"XGetImage of {width}x{height} at {left},{top} failed")
            try:
                rows = []
                for y in range(height):
                    row = []
                    for x in range(width):
                        pixel = self.x.XGetPixel(image, x, y)
                        row.append(((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255))
                    rows.append(row)
                return rows
            finally:
                self.x.XDestroyImage(image)
        finally:
            self.x.XCloseDisplay(display)


# -- the display and its window manager -----------------------------------------

class Desktop:
    """An X display with a window manager, in a private runtime folder.

    wm: "openbox" (on Xvfb of width x height; margins leave a work area
    smaller than the screen, as a panel does) or "mutter" (headless, one
    virtual monitor of width x height, with its XWayland)."""

    def __init__(self, wm, width, height, margins=None):
        self.wm = wm
        self.width = width
        self.height = height
        self.margins = margins
        self.processes = []
        self.runtime = tempfile.mkdtemp(prefix=f"house-{wm}-")
        os.chmod(self.runtime, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, HOME=self.runtime,
                        XDG_CONFIG_HOME=os.path.join(self.runtime, "config"),
                        XDG_CACHE_HOME=os.path.join(self.runtime, "cache"),
                        XDG_DATA_HOME=os.path.join(self.runtime, "data"))
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("DISPLAY", None)
        self.remote = None

    def log(self, name):
        return open(os.path.join(self.runtime, name), "w")

    def start(self):
        if self.wm == "openbox":
            self._start_openbox()
        else:
            self._start_mutter()
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        if "XAUTHORITY" in self.env:
            os.environ["XAUTHORITY"] = self.env["XAUTHORITY"]
        wait_for("the window manager on the display",
                 lambda: "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"))
        wait_for("the work area", self.workarea)
        print(f"{self.wm} on {self.env['DISPLAY']}, screen {self.width}x{self.height}, work area {self.workarea()}")
        return self

    def _start_openbox(self):
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                   f"{self.width}x{self.height}x24", "-nolisten", "tcp"],
                                  pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=self.log("xvfb.log"))
        os.close(write)
        self.processes.append(server)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = f":{number}"
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "openbox", "rc.xml")
        os.makedirs(os.path.dirname(config))
        with open("/etc/xdg/openbox/rc.xml") as debian:
            text = debian.read()
        if self.margins:
            left, bottom = self.margins
            text = text.replace("<bottom>0</bottom>", f"<bottom>{bottom}</bottom>", 1)
            text = text.replace("<left>0</left>", f"<left>{left}</left>", 1)
        with open(config, "w") as mine:
            mine.write(text)
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable", "--config-file", config], env=self.env,
                                               stdout=self.log("openbox.log"), stderr=subprocess.STDOUT))

    def _start_mutter(self):
        log = os.path.join(self.runtime, "mutter.log")
        self.processes.append(subprocess.Popen(
            ["mutter", "--wayland", "--headless", "--virtual-monitor", f"{self.width}x{self.height}"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=open(log, "w"), stderr=subprocess.STDOUT))

        def display():
            with open(log) as text:
                found = re.search(r"Using public X11 display (:\d+)", text.read())
            return found.group(1) if found else None

        self.env["DISPLAY"] = wait_for("mutter's XWayland display", display)
        self.env["XAUTHORITY"] = wait_for("XWayland's authority file", lambda: next(
            iter(glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))), None))

    def stop(self):
        if self.remote is not None:
            self.remote.stop()
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def show_logs(self):
        for name in sorted(os.listdir(self.runtime)):
            if name.endswith(".log"):
                with open(os.path.join(self.runtime, name), errors="replace") as text:
                    sys.stdout.write(f"-- {name}:\n{text.read()}\n")

    # -- X tools --
    def run(self, *command, check=False):
        done = subprocess.run(list(command), env=self.env, capture_output=True, text=True)
        if check and done.returncode != 0:
            raise Failure(f"{' '.join(command)}: {done.stderr.strip()}")
        return done.stdout

    def xprop(self, *args):
        return self.run("xprop", "-notype", *args)

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def workarea(self):
        found = re.search(r"_NET_WORKAREA = (\d+), (\d+), (\d+), (\d+)", self.xprop("-root", "_NET_WORKAREA"))
        return tuple(int(v) for v in found.groups()) if found else None

    def atoms(self, window, prop):
        found = re.search(rf"^{prop} = (.*)$", self.xprop("-id", str(window), prop), re.M)
        return [a.strip() for a in found.group(1).split(",")] if found else []

    def transient_for(self, window):
        found = re.search(r"window id # (0x[0-9a-f]+)", self.xprop("-id", str(window), "WM_TRANSIENT_FOR"))
        return int(found.group(1), 16) if found else None

    def hidden(self, window):
        return "_NET_WM_STATE_HIDDEN" in self.atoms(window, "_NET_WM_STATE")

    def viewable(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", str(window))

    def find_window(self, title, seconds=PATIENCE):
        def probe():
            found = self.xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}$").split()
            return int(found[0]) if found else None
        return wait_for(f"the window {title!r}", probe, seconds)

    def focus(self):
        out = self.xdotool("getwindowfocus").strip()
        return int(out) if out.isdigit() else None

    def geometry(self, window):
        """The client area's place on the root: x, y, width, height."""
        info = self.run("xwininfo", "-id", str(window))
        values = [int(re.search(rf"{key}: *(-?\d+)", info).group(1))
                  for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        return tuple(values)

    def frame(self, window):
        x, y, w, h = self.geometry(window)
        found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.xprop("-id", str(window), "_NET_FRAME_EXTENTS"))
        left, right, top, bottom = (int(v) for v in found.groups()) if found else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def click(self, x, y):
        """A click at a point of the screen, through XTEST."""
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def key(self, *keys):
        """Keys as the user presses them on the keyboard, to the focused window."""
        if self.wm == "mutter":
            self.mutter_keys(*keys)
        else:
            self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        if self.wm == "mutter":
            for char in text:
                self.mutter_keys("space" if char == " " else char)
        else:
            self.xdotool("type", "--delay", "20", text)

    def activate(self, window):
        self.xdotool("windowactivate", "--sync", str(window))
        wait_for(f"the keyboard focus on window {window}", lambda: self.focus() == window)

    # -- mutter's own seat --
    def mutter_keys(self, *keys):
        if self.remote is None:
            self.remote = MutterKeyboard()
        for chord in keys:
            self.remote.chord(chord)


# Keysyms of the keys the tests press through mutter's seat.
KEYSYMS = {"alt": 0xffe9, "ctrl": 0xffe3, "shift": 0xffe1, "super": 0xffeb, "Escape": 0xff1b, "Return": 0xff0d,
           "Tab": 0xff09, "space": 0x20, "F1": 0xffbe, "F4": 0xffc1, "equal": 0x3d, "minus": 0x2d, "0": 0x30,
           "F6": 0xffc3, "Left": 0xff51, "Up": 0xff52, "Right": 0xff53, "Down": 0xff54, "BackSpace": 0xff08}


class MutterKeyboard:
    """Key presses through mutter's remote-desktop session: mutter handles
    them as its own keyboard's, key bindings (Alt+F4) included. The session
    lives as long as this process's bus connection."""

    BUS = "org.gnome.Mutter.RemoteDesktop"
    SESSION = "org.gnome.Mutter.RemoteDesktop.Session"

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.path = self._call("/org/gnome/Mutter/RemoteDesktop", self.BUS, "CreateSession", None,
                               GLib.VariantType("(o)")).unpack()[0]
        self._call(self.path, self.SESSION, "Start")

    def _call(self, path, interface, method, args=None, reply=None):
        return self.bus.call_sync(self.BUS, path, interface, method, args, reply, Gio.DBusCallFlags.NONE, 10000,
                                  None)

    def chord(self, chord):
        names = chord.split("+")
        syms = [KEYSYMS.get(name, ord(name) if len(name) == 1 else None) for name in names]
        if None in syms:
            raise Failure(f"no keysym for {chord!r}")
        for sym in syms:
            self._call(self.path, self.SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, True)))
        for sym in reversed(syms):
            self._call(self.path, self.SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, False)))

    def stop(self):
        try:
            self._call(self.path, self.SESSION, "Stop")
        except GLib.Error:
            pass


# -- the program and its controls on the accessibility bus ------------------------

def children(node):
    try:
        count = node.get_child_count()
    except GLib.Error:
        return []
    found = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            found.append(child)
    return found


def find(node, name, role=None, depth=0):
    if depth > 12:
        return None
    for child in children(node):
        try:
            if child.get_name() == name and (role is None or child.get_role() == role):
                return child
        except GLib.Error:
            continue
        hit = find(child, name, role, depth + 1)
        if hit is not None:
            return hit
    return None


def find_all(node, role, depth=0):
    found = []
    if depth > 12:
        return found
    for child in children(node):
        try:
            if child.get_role() == role:
                found.append(child)
        except GLib.Error:
            continue
        found.extend(find_all(child, role, depth + 1))
    return found


def find_first(node, wanted, depth=0):
    """The first node below `node` for which wanted(node) holds."""
    if depth > 12:
        return None
    for child in children(node):
        if wanted(child):
            return child
        hit = find_first(child, wanted, depth + 1)
        if hit is not None:
            return hit
    return None


def extents(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def has_state(node, state):
    try:
        return node.get_state_set().contains(state)
    except GLib.Error:
        return False


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


class Program:
    """house-console started on the desktop, seen over the accessibility bus."""

    def __init__(self, desktop, path, scale=None):
        self.desktop = desktop
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                     "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"):
            env.pop(name, None)
        if scale is not None:
            env["QT_SCALE_FACTOR"] = str(scale)
        Atspi.init()
        wait_for("the accessibility registry", self._registry_answers)
        self.process = subprocess.Popen([path], env=env, stdout=desktop.log("program.log"), stderr=subprocess.STDOUT)
        self.app = wait_for("house-console on the accessibility bus", self._application)
        self.console = desktop.find_window(CONSOLE_TITLE)
        self.frame = wait_for("the console on the bus", lambda: self.window(CONSOLE_TITLE))
        self.line = wait_for("the command line", lambda: find(self.frame, "Command line"))
        self.log = find(self.frame, "Command log")
        self.process_button = find(self.frame, "Process Command Line", Atspi.Role.PUSH_BUTTON)

    @staticmethod
    def _registry_answers():
        try:
            Atspi.get_desktop(0).get_child_count()
            return True
        except GLib.Error:
            return False

    def _application(self):
        for app in children(Atspi.get_desktop(0)):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def window(self, title):
        return next((w for w in children(self.app) if w.get_name() == title), None)

    def control(self, name, role=None, window=None):
        node = find(window or self.frame, name, role)
        if node is None:
            raise Failure(f"no control {name!r} on the bus")
        return node

    def log_lines(self):
        return text_of(self.log).split("\n")

    def center(self, node):
        x, y, w, h = extents(node)
        return (x + w // 2, y + h // 2)

    def click(self, node):
        self.desktop.click(*self.center(node))

    def click_native(self, node, factor):
        """A click on a control whose places the bus reports in logical
        pixels, factor native pixels each (QT_SCALE_FACTOR)."""
        x, y = self.center(node)
        self.desktop.click(x * factor, y * factor)

    def focused(self, node):
        return has_state(node, Atspi.StateType.FOCUSED)

    def checked(self, node):
        return has_state(node, Atspi.StateType.CHECKED)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


if __name__ == "__main__":
    # x_desktop.py mutter-keys CHORD...: presses each chord (such as alt+F4)
    # through mutter's own seat, for the shell tests.
    if len(sys.argv) >= 3 and sys.argv[1] == "mutter-keys":
        keyboard = MutterKeyboard()
        try:
            for chord_text in sys.argv[2:]:
                keyboard.chord(chord_text)
        finally:
            keyboard.stop()
        sys.exit(0)
    print("usage: x_desktop.py mutter-keys CHORD...", file=sys.stderr)
    sys.exit(2)
