#!/usr/bin/python3
"""The real house-console as a screen reader meets it: over the AT-SPI bus.

Runs on a virtual X display of its own, inside a D-Bus session of its own
(started with dbus-run-session by the caller, see main below), whose
accessibility bus at-spi-bus-launcher brings up on first use. Through the
bus only, as Orca does: finds the console's controls by their accessible
names, puts statements into the command line through the EditableText
interface, presses "Process Command Line" through its Action interface,
reads the command log back through the Text interface and the Kitchen fan
widget's description after each statement.

Runs under Debian's own python3, where python3-gi puts the bindings.

Usage: screen_reader.py HOUSE_CONSOLE   (exit 77: cannot run here)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

SKIP = 77
# libatspi 2.46 marks Action.get_action_name deprecated for a successor that
# its Python binding does not have yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as error:
    print(f"SKIP: no AT-SPI for Python ({error}); python3-gi and gir1.2-atspi-2.0 bring it")
    sys.exit(SKIP)

CONSOLE_TITLE = "Console and Command Based Interface"

# Each statement typed, what the log must show for it, and what a screen
# reader then hears of the Kitchen's fan widget (its description).
STATEMENTS = [
    ("on kitchen fan", ["User command: on kitchen fan", "Fan(s) switched on."], "On, speed 3"),
    ("speed kitchen fan 1", ["User command: speed kitchen fan 1", "Speed set to 1."], "On, speed 1"),
    # A refused statement: its message, and the fan as it was.
    ("on kitchen frobnicate", ["User command: on kitchen frobnicate", "Unrecognized (or misused) word:  FROBNICATE"],
     "On, speed 1"),
    ("off kitchen fan", ["User command: off kitchen fan", "Fan(s) switched off."], "Off, speed 1"),
]

failures = []


def check(what, actual, wanted):
    if actual == wanted:
        print(f"ok: {what}: {actual!r}")
    else:
        print(f"FAIL: {what}: {actual!r}, wanted {wanted!r}")
        failures.append(what)


def wait_for(what, probe, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise TimeoutError(f"gave up waiting for {what}")


def start_xvfb(runtime):
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(runtime, "xvfb.log"), "w"))
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, f":{number}"


def children(node):
    try:
        count = node.get_child_count()
    except gi.repository.GLib.GError:
        return []
    found = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except gi.repository.GLib.GError:
            continue
        if child is not None:
            found.append(child)
    return found


def find(node, name, role=None, depth=0):
    """The first node below `node` with this accessible name (and role)."""
    if depth > 12:
        return None
    for child in children(node):
        try:
            if child.get_name() == name and (role is None or child.get_role() == role):
                return child
        except gi.repository.GLib.GError:
            continue
        hit = find(child, name, role, depth + 1)
        if hit is not None:
            return hit
    return None


def application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except gi.repository.GLib.GError:
            continue
    return None


def registry_answers():
    try:
        Atspi.get_desktop(0).get_child_count()
        return True
    except gi.repository.GLib.GError:
        return False


def log_lines(log):
    return Atspi.Text.get_text(log, 0, Atspi.Text.get_character_count(log)).split("\n")


def run(program):
    runtime = tempfile.mkdtemp(prefix="house-a11y-")
    os.chmod(runtime, 0o700)
    server, display = start_xvfb(runtime)
    os.environ["DISPLAY"] = display
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
               # Qt speaks to the accessibility bus when a screen reader is
               # announced; here the test is the screen reader.
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("WAYLAND_DISPLAY", None)
    console = None
    try:
        Atspi.init()
        # The registry answers before the program starts, so that the
        # program's announcement on the bus has somebody to reach.
        wait_for("the accessibility registry", registry_answers)
        console = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(runtime, "program.log"), "w"))
        app = wait_for("house-console on the accessibility bus", lambda: application(console.pid))
        print(f"ok: house-console is on the accessibility bus as {app.get_name()!r}")
        # The console's window: a child of the application, named by its caption.
        frame = wait_for(f"the window {CONSOLE_TITLE!r}",
                         lambda: next((w for w in children(app) if w.get_name() == CONSOLE_TITLE), None))
        check("the console's window", frame.get_name(), CONSOLE_TITLE)

        line = wait_for("the command line", lambda: find(frame, "Command line"))
        button = find(frame, "Process Command Line", Atspi.Role.PUSH_BUTTON)
        log = find(frame, "Command log")
        fan = find(frame, "Kitchen fan", Atspi.Role.PUSH_BUTTON)
        for name, node in (("Process Command Line", button), ("Command log", log), ("Kitchen fan", fan)):
            if node is None:
                raise RuntimeError(f"no control named {name!r} on the bus")
        check("the command line's role", line.get_role(), Atspi.Role.TEXT)
        check("the command log's first line", log_lines(log)[0], "Awaiting command line input.")
        check("Kitchen fan before any statement", fan.get_description(), "Off, speed 3")
        press = [Atspi.Action.get_action_name(button, i) for i in range(Atspi.Action.get_n_actions(button))]
        if "Press" not in press:
            raise RuntimeError(f"the button offers no Press action, only {press}")

        for statement, wanted_log, wanted_fan in STATEMENTS:
            before = len(log_lines(log))
            if not Atspi.EditableText.set_text_contents(line, statement):
                failures.append(f"set the command line to {statement!r}")
                continue
            check(f"{statement!r}: the command line reads", Atspi.Text.get_text(line, 0, -1), statement)
            Atspi.Action.do_action(button, press.index("Press"))
            lines = wait_for(f"the log after {statement!r}",
                             lambda: (lambda now: now if len(now) >= before + len(wanted_log) else None)(
                                 log_lines(log)), seconds=10)
            check(f"{statement!r}: new log lines", lines[before:before + len(wanted_log)], wanted_log)
            check(f"{statement!r}: the command line afterwards", Atspi.Text.get_text(line, 0, -1), "")
            # The description follows the widget's caption once the event
            # loop has run; give it that moment.
            try:
                wait_for(f"the fan's description {wanted_fan!r}", lambda: fan.get_description() == wanted_fan, 5)
            except TimeoutError:
                pass
            check(f"{statement!r}: Kitchen fan's description", fan.get_description(), wanted_fan)
    except (RuntimeError, TimeoutError):
        with open(os.path.join(runtime, "program.log")) as program_log:
            sys.stdout.write("the program's standard error:\n" + program_log.read())
        raise
    finally:
        if console is not None:
            end_program(console)
        server.terminate()
        server.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all screen-reader checks passed")
    return 0


def end_program(process):
    """Ends the program as a desktop's logout does, and at once if it hangs."""
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main_in_own_session(script, doc, run, tools=(), prefix="house-a11y-session-"):
    """The test of script, run(program), on a session bus of its own.

    The session bus is ended with the test: at-spi-bus-launcher and the
    registry it starts go with it. The accessibility bus's socket lives under
    the runtime folder: one of our own, or two runs side by side would share
    a bus."""
    if len(sys.argv) != 2:
        print(doc, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "dbus-run-session", "/usr/libexec/at-spi-bus-launcher", *tools):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed (scripts/install-deps.sh test installs it)")
            return SKIP
    if os.environ.get("HOUSE_A11Y_SESSION") != "1":
        runtime = tempfile.mkdtemp(prefix=prefix)
        os.chmod(runtime, 0o700)
        env = dict(os.environ, HOUSE_A11Y_SESSION="1", XDG_RUNTIME_DIR=runtime)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY"):
            env.pop(name, None)
        try:
            return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(script)] + sys.argv[1:],
                                  env=env).returncode
        finally:
            shutil.rmtree(runtime, ignore_errors=True)
    try:
        return run(sys.argv[1])
    except (RuntimeError, TimeoutError) as error:
        print(f"FAIL: {error}")
        return 1


def main():
    return main_in_own_session(__file__, __doc__, run)

if __name__ == "__main__":
    sys.exit(main())
