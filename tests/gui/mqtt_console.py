#!/usr/bin/python3
"""The real house-console --mqtt on a real broker, under Xvfb: a change
published for each kind of appliance shows as the statement in the log
topic, on the state topic and in the widget's caption (read as a screen
reader reads it, over the AT-SPI bus); a dialog's Apply clicked through the
bus shows on the state topic; and messages sent while a dialog holds the
console run, in order, once it is closed.

Runs under Debian's own python3 (python3-gi, python3-paho-mqtt).

Usage: mqtt_console.py HOUSE_CONSOLE   (exit 77: cannot run here)
"""
import os
import subprocess
import sys
import tempfile
import shutil
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "bridge"))

import screen_reader as bus  # noqa: E402  (exits 77 without AT-SPI)
from screen_reader import Atspi, check, children, failures, find, wait_for  # noqa: E402

try:
    import broker as mq  # noqa: E402
except ImportError as error:
    print(f"SKIP: no paho for Python ({error}); python3-paho-mqtt brings it")
    sys.exit(bus.SKIP)

BASE = "house-console"


def press(node):
    """A button's Press; a radio item offers Toggle (or Press) instead."""
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    for action in ("Press", "Toggle", "SetFocus"):
        if action in names:
            Atspi.Action.do_action(node, names.index(action))
            return
    raise RuntimeError(f"{node.get_name()!r} offers no Press or Toggle action, only {names}")


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


# topic, payload, the log lines, the widget, its description afterwards.
ROUND_TRIPS = [
    ("kitchen/fan/power/set", "ON", ["User command:  fan on  kitchen ", "Fan(s) switched on."],
     "Kitchen fan", "On, speed 3"),
    ("diningroom/fan/speed/set", "3", ["User command:  fan speed 3 diningroom ", "Speed set to 3."],
     "Dining Room fan", "On, speed 3"),
    ("office/hvac/setting/set", "68", ["User command:  office  heat set 68",
                                       "Thermostat temperature at Office reset to 68 deg. F"],
     "Office heating and air conditioning", "Heat on, thermostat set to 68"),
    ("pool/hvac/mode/set", "off", ["User command:  off heat  pool ", "Heat at Pool turned off."],
     "Pool heating and air conditioning", "Heat and A/C off, thermostat set to 75"),
    ("pool/music/volume/set", "40", ["User command:  pool  volume music 40", "Volume set to 40."],
     "Pool music", "On, volume 40"),
    ("kitchen/computer/power/set", "ON", ["User command:  on computer  kitchen ", "Computer switched on."],
     "Kitchen computer", "On"),
    ("kitchen/coffee/clean/set", "PRESS", ["User command: kitchen clean coffee",
                                           "Coffee pot cleaned; ready to make new pot."],
     "Kitchen coffee pot", "Clean"),
    ("garage_door/door/set", "OPEN", ["User command:  open garagedoor ", "Garage Door opened."], "Open", True),
    ("security/alarm/set", "DISARM", ["User command:  off security ", "Security system disabled."],
     "Not active", True),
]


def refused_login(program, env):
    """A login the broker refuses at the start: one line and status 1, before
    any window opens."""
    with mq.Broker(users={"house": "right"}) as broker:
        env = dict(env, HOUSE_MQTT_PASSWORD="wrong")
        try:
            done = subprocess.run([program, "--mqtt", f"mqtt://house@127.0.0.1:{broker.port}"], env=env,
                                  capture_output=True, timeout=30)
        except subprocess.TimeoutExpired:
            failures.append("a refused login did not end the console")
            return
        check("a refused login: the exit status", done.returncode, 1)
        check("a refused login: standard error", done.stderr.decode(),
              f"house-console: MQTT: 127.0.0.1:{broker.port} refused the login (Connection Refused: not authorised.)\n")


def run(program):
    runtime = tempfile.mkdtemp(prefix="house-mqtt-gui-")
    os.chmod(runtime, 0o700)
    server, display = bus.start_xvfb(runtime)
    os.environ["DISPLAY"] = display
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("WAYLAND_DISPLAY", None)
    broker = mq.Broker().start()
    listener = broker.client()
    console = None
    err_path = os.path.join(runtime, "program.log")
    try:
        Atspi.init()
        wait_for("the accessibility registry", bus.registry_answers)
        console = subprocess.Popen([program, "--mqtt", broker.url], env=env, stdout=subprocess.DEVNULL,
                                   stderr=open(err_path, "w"))
        app = wait_for("house-console on the accessibility bus", lambda: bus.application(console.pid))
        frame = wait_for("the console's window", lambda: next(
            (w for w in children(app) if w.get_name() == bus.CONSOLE_TITLE), None))
        wait_for("online", lambda: listener.last(f"{BASE}/availability") == b"online")
        log = find(frame, "Command log")

        for topic, payload, lines, widget, wanted in ROUND_TRIPS:
            before = len(listener.on(f"{BASE}/log"))
            listener.publish(f"{BASE}/{topic}", payload)
            wait_for(f"the log topic after {topic}", lambda: len(listener.on(f"{BASE}/log")) >= before + len(lines))
            check(f"{topic} {payload}: log topic", [p.decode() for p in listener.on(f"{BASE}/log")[before:]], lines)
            check(f"{topic} {payload}: the console's log", bus.log_lines(log)[-len(lines):], lines)
            node = find(frame, widget)
            if isinstance(wanted, bool):
                try:
                    wait_for(f"{widget} selected", lambda: checked(node), 5)
                except TimeoutError:
                    pass
                check(f"{topic} {payload}: {widget} selected", checked(node), wanted)
            else:
                try:
                    wait_for(f"{widget}'s description", lambda: node.get_description() == wanted, 5)
                except TimeoutError:
                    pass
                check(f"{topic} {payload}: {widget}", node.get_description(), wanted)

        # A click: the Library fan's dialog, "On", Apply.
        press(find(frame, "Library fan"))
        dialog = wait_for("the Fan Control window",
                          lambda: next((w for w in children(app) if w.get_name() == "Fan Control"), None))
        # While the dialog holds the console, messages wait, in order.
        before = len(listener.on(f"{BASE}/log"))
        listener.publish(f"{BASE}/statement", "on library music")
        listener.publish(f"{BASE}/library/music/volume/set", "7")
        time.sleep(1.0)
        check("nothing ran while the dialog was open", listener.on(f"{BASE}/log")[before:], [])
        on = find(dialog, "On", Atspi.Role.RADIO_BUTTON)
        if on is None:
            raise RuntimeError("the fan dialog has no item On on the bus")
        press(on)
        press(find(dialog, "Apply", Atspi.Role.PUSH_BUTTON))
        state = listener.wait_json(f"{BASE}/library/fan/state", lambda v: v["on"])
        check("Apply on the fan dialog: the state topic", state, {"on": True, "speed": 1})
        wait_for("the waiting messages", lambda: len(listener.on(f"{BASE}/log")) >= before + 6, 10)
        lines = [p.decode() for p in listener.on(f"{BASE}/log")[before:]]
        # Every line the console's log gains reaches the log topic, the
        # dialog's own as much as those of the messages that waited for it.
        check("the log topic after the dialog closed", lines,
              ["User command:  fan on  library ", "Fan(s) switched on.",
               "User command: on library music", "Music at Library is already on.",
               "User command:  library  volume music 7", "Volume set to 7."])
        check("the console's log: the dialog's statement first", bus.log_lines(log)[-6:],
              ["User command:  fan on  library ", "Fan(s) switched on.",
               "User command: on library music", "Music at Library is already on.",
               "User command:  library  volume music 7", "Volume set to 7."])
    except (RuntimeError, TimeoutError):
        with open(err_path) as program_log:
            sys.stdout.write("the program's standard error:\n" + program_log.read())
        raise
    finally:
        if console is not None:
            bus.end_program(console)
        listener.close()
        broker.close()
        refused_login(program, env)
        server.terminate()
        server.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all MQTT console checks passed")
    return 0


def main():
    return bus.main_in_own_session(__file__, __doc__, run, tools=("mosquitto",), prefix="house-mqtt-gui-session-")

if __name__ == "__main__":
    sys.exit(main())
