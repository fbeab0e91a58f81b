"""house-shell --mqtt when things go wrong: bad payloads, a broker that dies
or was never there, a program killed, Home Assistant restarting, refused
logins and bad certificates; and how the served shell ends."""

import json
import os
import signal
import socket
import sys
import tempfile
import time
import unittest

import broker as mq
import house

SHELL = sys.argv.pop(1)
BASE = "house-console"


def retained_states(broker):
    """Every state topic's retained message, as a fresh subscriber gets them;
    without the coffee's age, which the clock moves meanwhile."""
    fresh = broker.client([f"{BASE}/+/+/state", f"{BASE}/+/state"])
    try:
        mq.wait_for(lambda: {t for t, _, _ in fresh.taken()} >= house.state_topics())
        states = {t: json.loads(p) for t, p, _ in fresh.taken()}
        for state in states.values():
            state.pop("age", None)
        return states
    finally:
        fresh.close()


def status_lines(err):
    return [line for line in err.splitlines() if "MQTT" in line]


class BadPayloads(unittest.TestCase):
    def test_refused_or_ignored_and_nothing_changes(self):
        with mq.Broker() as broker:
            listener = broker.client()
            shell = mq.ServedShell(SHELL, broker)
            try:
                self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
                before = retained_states(broker)
                refused = lambda reason: lambda topic: f"Refused on {BASE}/{topic}: {reason}."
                rows = [
                    ("kitchen/fan/set", b"not json", refused("the payload is not a JSON object")),
                    ("kitchen/fan/set", b"[1, 2]", refused("the payload is not a JSON object")),
                    ("kitchen/fan/set", b"", refused("the payload is not a JSON object")),
                    ("kitchen/fan/set", b'{"speed": "fast"}', refused('"speed" must be a number')),
                    ("kitchen/fan/set", b'{"speed": [2]}', refused('"speed" must be a number')),
                    ("kitchen/fan/set", b'{"speed": 1e40}', refused('"speed" must be a number from 1 to 3')),
                    ("kitchen/fan/set", b'{"speed": 1e400}', refused('"speed" must be a number from 1 to 3')),
                    ("kitchen/fan/set", b'{"on": 2}', refused('"on" must be true or false, 1 or 0, or ON, OFF '
                                                              'or TOGGLE')),
                    ("kitchen/fan/set", b'{}', refused("the payload names no setting")),
                    ("kitchen/fan/set", b'{"speed": 2}\0 trailing garbage', refused("the payload is not a JSON "
                                                                                     "object")),
                    ("kitchen/fan/set", b'{"on": true, "colour": 1}', refused('"colour" is no setting of fan')),
                    ("kitchen/hvac/set", b'{"ambient": 60}', refused('"ambient" cannot be set; only the house '
                                                                     'changes it')),
                    ("kitchen/hvac/set", b'{"mode": "dry"}', refused('"mode" must be "off", "heat" or "cool"')),
                    ("kitchen/hvac/mode/set", b"auto", refused('the payload must be "off", "heat" or "cool"')),
                    ("kitchen/fan/speed/set", b"fast", refused("the payload must be a number")),
                    ("kitchen/fan/speed/set", b"2147483648", refused("the payload must be a number from 1 to 3")),
                    ("kitchen/fan/power/set", b"maybe", refused("the payload must be ON, OFF or TOGGLE, true or "
                                                                "false, 1 or 0")),
                    ("garage_door/door/set", b"UP", refused("the payload must be OPEN, CLOSE, ON, OFF or TOGGLE, "
                                                            "true or false, 1 or 0")),
                    ("kitchen/fan/set", b'{"on": true, "speed": \xff}', refused("the payload is not valid UTF-8")),
                    ("statement", b"open garagedoor \xc3\x28", refused("the payload is not valid UTF-8")),
                    ("statement", b"open " + b" " * 70000, refused("the payload is larger than 64 KiB")),
                    ("statement", b"open garagedoor\non security", refused("a statement is one line")),
                    ("statement", b"   ", refused("the statement is empty")),
                    ("attic/fan/set", b'{"on": true}', refused("no such topic")),
                    ("bathroom1/fan/set", b'{"on": true}', refused("no such topic")),
                    ("kitchen/fan/wobble/set", b"1", refused("no such topic")),
                    ("kitchen/toaster/set", b"{}", refused("no such topic")),
                    ("kitchen/fan/speed/x/set", b"2", refused("no such topic")),
                ]
                for topic, payload, line in rows:
                    with self.subTest(topic=topic, payload=payload[:40]):
                        count = len(listener.on(f"{BASE}/log"))
                        listener.publish(f"{BASE}/{topic}", payload)
                        self.assertTrue(listener.wait_count(f"{BASE}/log", count + 1), "no refusal")
                        time.sleep(0.05)
                        self.assertEqual([p.decode() for p in listener.on(f"{BASE}/log")[count:]], [line(topic)])
                self.assertEqual(retained_states(broker), before)
                self.assertIsNone(shell.process.poll(), "the shell ended")
            finally:
                shell.stop()
                listener.close()


class Connection(unittest.TestCase):
    def test_kill_9_leaves_offline_as_the_will(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/availability"])
            shell = mq.ServedShell(SHELL, broker)
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
            shell.process.send_signal(signal.SIGKILL)
            shell.process.wait()
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"offline", 5))
            listener.close()

    def test_broker_restarted_reconnect_announce_and_every_state_again(self):
        broker = mq.Broker().start()
        try:
            shell = mq.ServedShell(SHELL, broker)
            listener = broker.client()
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
            listener.close()
            shell.send("open garagedoor")
            time.sleep(0.3)
            broker.stop()
            time.sleep(2.5)  # at least two tries in vain
            broker.start()   # same port; no persistence, so nothing retained is left
            listener = broker.client()
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online", 15))
            self.assertTrue(mq.wait_for(lambda: {t for t, _, _ in listener.taken()} >= house.state_topics()))
            self.assertEqual(listener.last_json(f"{BASE}/garage_door/state"), {"open": True})
            configs = {t for t, _, _ in listener.taken() if t.endswith("/config")}
            self.assertEqual(len(configs), len(house.expected_entities()))
            listener.close()
            status, _, err = shell.stop()
            self.assertEqual(status, 0)
            lines = status_lines(err)
            self.assertEqual(len(lines), 3, err)
            self.assertRegex(lines[0], r"^house-shell: MQTT: connected to 127\.0\.0\.1:\d+$")
            self.assertRegex(lines[1], r"^house-shell: MQTT: lost the connection to 127\.0\.0\.1:\d+ \(.*\); "
                                       r"retrying$")
            self.assertEqual(lines[2], lines[0])
        finally:
            broker.close()

    def test_unreachable_at_start_one_line_then_connects_when_the_broker_comes(self):
        broker = mq.Broker()
        try:
            shell = mq.ServedShell(SHELL, broker)
            time.sleep(3.5)  # tries at 0, 1 and 3 seconds
            shell.send("open garagedoor")
            self.assertIsNone(shell.process.poll())
            broker.start()
            listener = broker.client()
            self.assertIsNotNone(listener.wait_json(f"{BASE}/garage_door/state", lambda v: v["open"], 15))
            listener.close()
            status, out, err = shell.stop()
            self.assertEqual(status, 0)
            self.assertIn("Garage Door opened.", out)
            lines = status_lines(err)
            self.assertEqual(len(lines), 2, err)
            self.assertRegex(lines[0], r"^house-shell: MQTT: cannot reach 127\.0\.0\.1:\d+ \(Connection refused\); "
                                       r"retrying$")
            self.assertRegex(lines[1], r"^house-shell: MQTT: connected to ")
        finally:
            broker.close()

    def test_a_retained_command_does_not_run_again_at_the_next_connection(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/log", f"{BASE}/availability"])
            listener.publish(f"{BASE}/garage_door/door/set", b"OPEN", retain=True)
            shell = mq.ServedShell(SHELL, broker)
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
            listener.publish(f"{BASE}/statement", b"show garagedoor")
            self.assertTrue(listener.wait_count(f"{BASE}/log", 2))
            self.assertEqual(listener.on(f"{BASE}/log"), [b"User command: show garagedoor", b"Garage Door is closed."])
            listener.close()
            shell.stop()

    def test_home_assistant_online_announces_again(self):
        with mq.Broker() as broker:
            shell = mq.ServedShell(SHELL, broker)
            listener = broker.client([f"{BASE}/availability"])
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
            listener.close()
            listener = broker.client(["homeassistant/+/+/+/config"])
            mq.wait_for(lambda: len(listener.taken()) >= len(house.expected_entities()))
            listener.clear()
            listener.publish("homeassistant/status", b"offline")
            time.sleep(0.3)
            self.assertEqual(listener.taken(), [])
            listener.publish("homeassistant/status", b"online")
            self.assertTrue(mq.wait_for(lambda: len(listener.taken()) >= len(house.expected_entities())))
            listener.close()
            shell.stop()


class Ending(unittest.TestCase):
    def ends_cleanly(self, end):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/availability", f"{BASE}/log"])
            shell = mq.ServedShell(SHELL, broker)
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
            status, out, err = end(shell)
            self.assertEqual(status, 0, err)
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"offline", 5))
            listener.close()
            return out

    def test_sigterm_and_sigint(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig):
                self.ends_cleanly(lambda shell: shell.stop(sig))

    def test_a_signal_while_the_first_connection_is_waited_for(self):
        # A broker that takes the connection and never answers it: the shell
        # waits for its first CONNACK, and a stop must end it there as
        # cleanly as later, not kill it.
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig), socket.socket() as silent:
                silent.bind(("127.0.0.1", 0))
                silent.listen(1)
                silent.settimeout(10)
                shell = mq.ServedShell(SHELL, None, url=f"mqtt://127.0.0.1:{silent.getsockname()[1]}")
                try:
                    taken, _ = silent.accept()
                    with taken:
                        status, out, err = shell.stop(sig, timeout=5)
                finally:
                    shell.kill()
                self.assertEqual(status, 0, err)
                self.assertNotIn("connected", err)

    def test_quit(self):
        def quit(shell):
            shell.send(":quit")
            return shell.wait()
        self.ends_cleanly(quit)

    def test_end_of_piped_input_keeps_serving(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/availability", f"{BASE}/log"])
            shell = mq.ServedShell(SHELL, broker)
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
            shell.send("show pool music")
            shell.process.stdin.close()
            time.sleep(0.5)
            self.assertIsNone(shell.process.poll(), "ended with its input")
            listener.publish(f"{BASE}/statement", b"show garagedoor")
            self.assertTrue(mq.wait_for(lambda: b"Garage Door is closed." in listener.on(f"{BASE}/log")))
            status, out, _ = shell.stop()
            self.assertEqual(status, 0)
            self.assertIn("Music at Pool is on; volume setting is 50.\n", out)
            self.assertIn("Garage Door is closed.\n", out)
            listener.close()

    def test_an_over_long_input_line_is_refused_unheld(self):
        # Served, the shell reads its input itself: a line longer than any
        # statement is refused from its start, as when the shell is piped,
        # and the lines after it run.
        with mq.Broker() as broker:
            shell = mq.ServedShell(SHELL, broker)
            shell.send("on kitchen fan " + "x" * (64 << 20))
            shell.send("show kitchen fan")
            self.assertTrue(mq.wait_for(lambda: "Fan at Kitchen is off;" in shell.stdout()))
            with open(f"/proc/{shell.process.pid}/status") as status_file:
                peak = next(int(line.split()[1]) for line in status_file if line.startswith("VmHWM:"))
            self.assertLess(peak, 32 << 10, f"peak RSS {peak} KiB: the 64 MiB line was held")
            status, out, err = shell.stop()
            self.assertEqual(status, 0, err)
            self.assertIn(" characters in all)\nStatement too long: a statement may hold at most 16384 characters;"
                          " nothing was done.\n", out)
            self.assertIn("User command: show kitchen fan\nFan at Kitchen is off;", out)
            self.assertLess(len(out), 4096, "the long line reached the output")


class Login(unittest.TestCase):
    def test_password_from_file_or_environment_and_refusals(self):
        with mq.Broker(users={"house": "s3cret word"}) as broker:
            folder = tempfile.mkdtemp(dir=broker.folder)
            good, bad = os.path.join(folder, "good"), os.path.join(folder, "bad")
            with open(good, "w") as f:
                f.write("s3cret word\n")
            with open(bad, "w") as f:
                f.write("guess\n")
            url = f"mqtt://house@127.0.0.1:{broker.port}"
            listener = broker.client([f"{BASE}/availability"], user="house", password="s3cret word")
            for name, extra, env in [("password file", ["--mqtt-password-file", good], {}),
                                     ("environment", [], {"HOUSE_MQTT_PASSWORD": "s3cret word"})]:
                with self.subTest(name):
                    listener.clear()
                    shell = mq.ServedShell(SHELL, broker, *extra, env=env, url=url)
                    self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
                    self.assertEqual(shell.stop()[0], 0)
            listener.close()
            for name, extra, env, reason in [
                    ("wrong password", ["--mqtt-password-file", bad], {}, "not authorised"),
                    ("no password", [], {"HOUSE_MQTT_PASSWORD": ""}, "not authorised")]:
                with self.subTest(name):
                    shell = mq.ServedShell(SHELL, broker, *extra, env=env, url=url)
                    status, out, err = shell.wait()
                    self.assertEqual(status, 1)
                    self.assertEqual(status_lines(err), [f"house-shell: MQTT: 127.0.0.1:{broker.port} refused the "
                                                         f"login (Connection Refused: {reason}.)"], err)
                    self.assertNotIn("guess", err + out)

    def test_tls_with_a_ca_made_here_the_system_store_and_a_bad_ca(self):
        with mq.Broker(tls=True) as broker:
            certificates = broker.certificates
            listener = broker.client([f"{BASE}/availability", f"{BASE}/log"])
            for name, extra, env in [("--mqtt-cafile", ["--mqtt-cafile", certificates.ca], {}),
                                     ("system store", [], {"SSL_CERT_FILE": certificates.ca})]:
                with self.subTest(name):
                    listener.clear()
                    shell = mq.ServedShell(SHELL, broker, *extra, env=env)
                    self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
                    listener.publish(f"{BASE}/statement", b"show garagedoor")
                    self.assertTrue(mq.wait_for(lambda: b"Garage Door is closed." in listener.on(f"{BASE}/log")))
                    self.assertEqual(shell.stop()[0], 0)
            listener.close()
            for name, extra in [("another CA", ["--mqtt-cafile", certificates.other_ca]),
                                ("a file that is no certificate", ["--mqtt-cafile", broker.config])]:
                with self.subTest(name):
                    shell = mq.ServedShell(SHELL, broker, *extra)
                    status, _, err = shell.wait()
                    self.assertEqual(status, 1)
                    lines = status_lines(err)
                    self.assertEqual(len(lines), 1, err)
                    self.assertRegex(lines[0], rf"^house-shell: MQTT: TLS with 127\.0\.0\.1:{broker.port} failed "
                                               r"\(.+\)$")


if __name__ == "__main__":
    unittest.main()
