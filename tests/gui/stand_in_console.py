#!/usr/bin/python3
"""The real house-console as a stand-in house, under openbox on Xvfb, read
as the window manager (xprop) and a screen reader (AT-SPI) see it:

- --state FILE restores the saved house into the widgets and the radio
  groups before the window shows, and closing the window saves the last
  change;
- --clock-rate shows in the console's title (_NET_WM_NAME) and not without it;
- --thermal: the office cools by the minute of the faster clock instead of
  reaching its setting at once;
- served on a real broker: a rate set over MQTT shows in the title at once,
  and a room taken offline over MQTT drops its commands while the console
  still reaches it.

Usage: stand_in_console.py HOUSE_CONSOLE   (exit 77: cannot run here)
"""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bridge"))
import x_desktop as xd  # noqa: E402
from x_desktop import Atspi  # noqa: E402

checks = xd.Checks()
FAST_TITLE = xd.CONSOLE_TITLE + " \u2014 clock \u00d72"


class StandIn(xd.Program):
    """The program with arguments, whose title may carry the rate."""

    def __init__(self, desktop, path, args, title):
        self.desktop = desktop
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        Atspi.init()
        xd.wait_for("the accessibility registry", self._registry_answers)
        self.process = subprocess.Popen([path, *args], env=env, stdout=desktop.log("program.log"),
                                        stderr=subprocess.STDOUT)
        self.app = xd.wait_for("house-console on the accessibility bus", self._application)
        self.console = desktop.find_window(title)
        self.frame = xd.wait_for("the console on the bus", lambda: self.window(title))
        self.line = xd.wait_for("the command line", lambda: xd.find(self.frame, "Command line"))
        self.log = xd.find(self.frame, "Command log")
        self.process_button = xd.find(self.frame, "Process Command Line", Atspi.Role.PUSH_BUTTON)

    def submit(self, statement):
        before = len(self.log_lines())
        Atspi.EditableText.set_text_contents(self.line, statement)
        Atspi.Action.do_action(self.process_button, 0)
        return xd.wait_for(f"the answer to {statement!r}",
                           lambda: (lambda now: now[before:] if len(now) >= before + 2 else None)(self.log_lines()),
                           seconds=10)

    def ambient(self, room):
        answer = self.submit(f"show {room} ambient")[-1]
        found = re.search(r"is (-?\d+) degrees F\.$", answer)
        if not found:
            raise xd.Failure(f"no ambient in {answer!r}")
        return int(found.group(1))

    def close(self):
        """As a user ends it: the window's close, through the window manager."""
        self.desktop.activate(self.console)
        self.desktop.key("alt+F4")
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise xd.Failure("closing the console did not end the program")
        return self.process.returncode


def title(desktop, window):
    found = re.search(r'_NET_WM_NAME = "(.*)"', desktop.xprop("-id", str(window), "_NET_WM_NAME"))
    return found.group(1).encode().decode("unicode_escape").encode("latin-1").decode() if found else None


def saved_document(path):
    with open(path) as f:
        return json.load(f)


def room(document, keyword):
    return next(r for r in document["rooms"] if r["keyword"] == keyword)


def served(desktop, program_path, path):
    try:
        import broker as mq
    except ImportError as error:
        checks.true(f"no paho for the served part ({error}); python3-paho-mqtt brings it", False)
        return
    with mq.Broker() as broker:
        listener = broker.client(["house-console/#"])
        program = StandIn(desktop, program_path, ["--mqtt", broker.url, "--state", path], xd.CONSOLE_TITLE)
        try:
            xd.wait_for("online", lambda: listener.last("house-console/availability") == b"online")
            listener.publish("house-console/clock/set", '{"rate": 20}')
            fast = xd.CONSOLE_TITLE + " \u2014 clock \u00d720"
            xd.wait_for("the title after a rate over MQTT", lambda: title(desktop, program.console) == fast, 10)
            checks.check("the title after {\"rate\": 20}", title(desktop, program.console), fast)
            state = listener.wait_json("house-console/clock/state", lambda s: s["rate"] == 20)
            checks.true("the clock's state says 20", state is not None)
            listener.publish("house-console/clock/set", '{"rate": 1}')
            xd.wait_for("the title back at rate 1", lambda: title(desktop, program.console) == xd.CONSOLE_TITLE, 10)
            checks.check("the title at rate 1 again", title(desktop, program.console), xd.CONSOLE_TITLE)

            listener.publish("house-console/library/availability/set", "offline")
            xd.wait_for("the library offline",
                        lambda: listener.last("house-console/library/availability") == b"offline", 10)
            listener.publish("house-console/library/computer/power/set", "OFF")
            dropped = b"Dropped on house-console/library/computer/power/set: library is offline."
            xd.wait_for("the dropped command's line", lambda: dropped in listener.on("house-console/log"), 10)
            checks.true("the dropped command's line on the log topic", dropped in listener.on("house-console/log"))
            computer = program.control("Library computer")
            checks.check("the library's computer as it was", computer.get_description(), "On")
            program.submit("off library computer")
            xd.wait_for("the console reaching it", lambda: computer.get_description() == "Off", 10)
            checks.check("the console still reaches the offline library", computer.get_description(), "Off")
            checks.check("and nothing is published for it",
                         [json.loads(p) for p in listener.on("house-console/library/computer/state")][-1:],
                         [{"on": True}])
        except xd.Failure as error:
            checks.true(str(error), False)
        finally:
            program.stop()
            listener.close()


def run(program_path):
    folder = tempfile.mkdtemp(prefix="house-stand-in-")
    path = os.path.join(folder, "house.json")
    desktop = xd.Desktop("openbox", 1280, 800).start()
    program = None
    try:
        # A first run creates the file; its house is the built-in one.
        program = StandIn(desktop, program_path, ["--state", path], xd.CONSOLE_TITLE)
        checks.check("the title without --clock-rate", title(desktop, program.console), xd.CONSOLE_TITLE)
        program.submit("speed kitchen fan 2")
        program.submit("on kitchen fan")
        program.submit("open garagedoor")
        program.submit("set office heat 88")
        checks.check("closing the console: its status", program.close(), 0)
        program = None
        document = saved_document(path)
        checks.check("the saved kitchen fan", room(document, "KITCHEN")["fan"], {"on": True, "speed": 2})
        checks.check("the saved door", document["garage_door"], {"open": True})

        # The second run restores it into the widgets, at twice the speed,
        # with rooms that warm up.
        program = StandIn(desktop, program_path, ["--state", path, "--clock-rate", "2", "--thermal"], FAST_TITLE)
        checks.check("the title with --clock-rate 2", title(desktop, program.console), FAST_TITLE)
        fan = program.control("Kitchen fan")
        checks.check("the restored Kitchen fan's widget", fan.get_description(), "On, speed 2")
        checks.true("the restored door's radio item", program.checked(program.control("Open", Atspi.Role.RADIO_BUTTON)))
        checks.check("the restored office thermostat", program.control("Office heating and air conditioning")
                     .get_description(), "Heat on, thermostat set to 88")
        checks.check("the log of the restored console", program.log_lines()[:1], ["Awaiting command line input."])
        # The first run's setting took the office to 88 at once (no
        # --thermal then); cooled now, it takes its time: 0.5 F a simulated
        # minute, a minute every 0.6 s at rate 2.
        checks.check("the restored office's temperature", program.ambient("office"), 88)
        program.submit("set office ac 70")
        program.submit("on office ac")
        first = program.ambient("office")
        later = xd.wait_for("the office cooling", lambda: (lambda a: a if a <= first - 2 else None)(
            program.ambient("office")), seconds=20)
        checks.true(f"the office cools by whole degrees toward 70 ({first} -> {later})", 70 <= later < first)
        checks.true(f"and did not jump to its setting ({first})", first > 80)
        checks.check("closing the second console", program.close(), 0)
        program = None
        document = saved_document(path)
        checks.true("the saved office on its way", room(document, "OFFICE")["hvac"]["ambient"] <= later)
        checks.check("the saved office's action", room(document, "OFFICE")["hvac"].get("action"), "cooling")
        served(desktop, program_path, path)
    except xd.Failure as error:
        checks.true(str(error), False)
        desktop.show_logs()
    finally:
        if program is not None:
            program.stop()
        desktop.stop()
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    return checks.summary("stand-in console")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    xd.require("Xvfb", "openbox", "xprop", "xwininfo", "xdotool", "dbus-run-session")
    status = xd.in_own_session(__file__)
    if status is not None:
        return status
    return run(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
