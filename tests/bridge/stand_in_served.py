"""The stand-in house served on a real broker: the clock at its rate in real
time, rooms warming on the documented steps at a high rate, the state file
restored before anything is published and saved at SIGTERM."""

import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

import broker as mq

SHELL = sys.argv.pop(1)
BASE = "house-console"


def ages(listener, topic):
    return [json.loads(p)["age"] for t, p, _ in listener.taken() if t == topic]


class ClockRate(unittest.TestCase):
    def coffee_age_after(self, rate, seconds):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/#"])
            shell = mq.ServedShell(SHELL, broker, "--clock-rate", rate)
            try:
                self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
                shell.send("brew office coffee")
                self.assertTrue(listener.wait_json(f"{BASE}/office/coffee/state", lambda s: s["brewed"]))
                listener.clear()
                time.sleep(seconds)
                state = listener.last_json(f"{BASE}/office/coffee/state")
                return state["age"] if state else 0
            finally:
                shell.stop()

    def test_at_fifty_coffee_ages_fifty_times_as_fast(self):
        # 1.2 s a simulated minute at rate 1; 24 ms at rate 50: thirty
        # minutes in 0.72 s, the README's coffee rule.
        fast = self.coffee_age_after("50", 1.2)
        self.assertGreaterEqual(fast, 40)
        self.assertLessEqual(fast, 52)
        slow = self.coffee_age_after("1", 1.2)
        self.assertLessEqual(slow, 1)

    def test_thermal_at_fifty_follows_the_documented_steps(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/office/hvac/state"])
            shell = mq.ServedShell(SHELL, broker, "--clock-rate", "50", "--thermal")
            try:
                self.assertTrue(listener.wait_json(f"{BASE}/office/hvac/state", lambda s: s["ambient"] == 75))
                start = time.monotonic()
                shell.send("set office heat 80")
                reached = listener.wait_json(f"{BASE}/office/hvac/state", lambda s: s["ambient"] == 80, timeout=10)
                took = time.monotonic() - start
                self.assertTrue(reached)
                states = [json.loads(p) for _, p, _ in listener.taken()]
                ambient = [s["ambient"] for s in states]
                # Whole degrees, one at a time, a degree every two minutes of
                # 24 ms: ten minutes take about 0.24 s.
                self.assertEqual(sorted(set(ambient)), [75, 76, 77, 78, 79, 80])
                self.assertEqual(ambient, sorted(ambient))
                self.assertGreater(took, 0.2)
                self.assertLess(took, 2.0)
                self.assertEqual(states[-1]["action"], "idle")
                self.assertIn("heating", [s["action"] for s in states])
            finally:
                shell.stop()


class StateServed(unittest.TestCase):
    def test_restored_before_it_is_published_and_saved_at_sigterm(self):
        folder = tempfile.TemporaryDirectory()
        path = os.path.join(folder.name, "house.json")
        with mq.Broker() as broker:
            first = mq.ServedShell(SHELL, broker, "--state", path)
            listener = broker.client([f"{BASE}/#"])
            self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
            first.send("speed kitchen fan 2")
            first.send("on kitchen fan")
            self.assertTrue(listener.wait_json(f"{BASE}/kitchen/fan/state", lambda s: s == {"on": True, "speed": 2}))
            status, _, err = first.stop()
            self.assertEqual(status, 0, err)
            listener.close()
            saved = json.load(open(path))
            kitchen = next(r for r in saved["rooms"] if r["keyword"] == "KITCHEN")
            self.assertEqual(kitchen["fan"], {"on": True, "speed": 2})

            # A fresh subscriber of the restarted house hears only the
            # restored state, never the built-in one first.
            listener = broker.client([f"{BASE}/kitchen/fan/state"])
            second = mq.ServedShell(SHELL, broker, "--state", path)
            try:
                self.assertTrue(mq.wait_for(lambda: len(listener.on(f"{BASE}/kitchen/fan/state")) >= 2))
                time.sleep(0.3)
                self.assertEqual([json.loads(p) for p in listener.on(f"{BASE}/kitchen/fan/state")],
                                 [{"on": True, "speed": 2}] * len(listener.on(f"{BASE}/kitchen/fan/state")))
            finally:
                second.stop()
        folder.cleanup()


class TornWrites(unittest.TestCase):
    def test_a_served_house_killed_while_it_saves_leaves_a_whole_document(self):
        # At rate 100 a brewed pot ages every 12 ms: the house changes all
        # the time and is saved once a second; kills fall at random moments
        # over two seconds of saves.
        import random
        rng = random.Random(2028)
        folder = tempfile.TemporaryDirectory()
        path = os.path.join(folder.name, "house.json")
        with mq.Broker() as broker:
            ages = set()
            for attempt in range(8):
                listener = broker.client([f"{BASE}/availability"])
                shell = mq.ServedShell(SHELL, broker, "--state", path, "--clock-rate", "100")
                try:
                    self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online"))
                    shell.send("brew kitchen coffee" if attempt == 0 else "show kitchen coffee")
                    time.sleep(rng.uniform(0.0, 2.1))
                    shell.kill()
                finally:
                    listener.close()
                with open(path) as f:
                    document = json.load(f)  # never torn
                kitchen = next(r for r in document["rooms"] if r["keyword"] == "KITCHEN")
                ages.add(kitchen["coffee"]["age"])
                check = subprocess.run([SHELL, "--state", path], stdin=subprocess.DEVNULL, capture_output=True)
                self.assertEqual(check.returncode, 0, check.stderr)
            self.assertGreater(len(ages), 2, f"the kills fell after different saves: {sorted(ages)}")
        folder.cleanup()


def discovery(listener):
    return {t: json.loads(p) for t, p, _ in listener.taken() if t.startswith("homeassistant/") and p}


class ClockOverMqtt(unittest.TestCase):
    def test_rate_ticks_and_paused_are_set_and_said(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/#"])
            shell = mq.ServedShell(SHELL, broker, "--clock-rate", "1")
            try:
                state = listener.wait_json(f"{BASE}/clock/state", lambda s: True)
                self.assertEqual(state["rate"], 1)
                self.assertFalse(state["paused"])
                listener.publish(f"{BASE}/clock/set", '{"paused": true}')
                self.assertTrue(listener.wait_json(f"{BASE}/clock/state", lambda s: s["paused"]))
                shell.send("brew office coffee")
                self.assertTrue(listener.wait_json(f"{BASE}/office/coffee/state", lambda s: s["brewed"]))
                time.sleep(1.5)
                self.assertEqual(listener.last_json(f"{BASE}/office/coffee/state")["age"], 0, "paused: no aging")
                minutes = listener.last_json(f"{BASE}/clock/state")["minutes"]
                # {"ticks": 40} runs ten simulated minutes at once, paused or not.
                listener.publish(f"{BASE}/clock/set", '{"ticks": 40}')
                self.assertTrue(listener.wait_json(f"{BASE}/office/coffee/state", lambda s: s["age"] == 10))
                self.assertTrue(listener.wait_json(f"{BASE}/clock/state", lambda s: s["minutes"] == minutes + 10))
                listener.publish(f"{BASE}/clock/set", '{"rate": 50, "paused": false}')
                self.assertTrue(listener.wait_json(f"{BASE}/clock/state",
                                                   lambda s: s["rate"] == 50 and not s["paused"]))
                self.assertTrue(listener.wait_json(f"{BASE}/office/coffee/state", lambda s: s["age"] >= 30, 5),
                                "at rate 50 twenty more minutes come within a second")
                before = len(listener.on(f"{BASE}/log"))
                for payload, reason in [
                    ('{"rate": 101}', '"rate" must be a number from 0.1 to 100'),
                    ('{"rate": "fast"}', '"rate" must be a number from 0.1 to 100'),
                    ('{"ticks": -1}', '"ticks" must be a whole number from 0 to 100000000'),
                    ('{"ticks": 2.5}', '"ticks" must be a whole number from 0 to 100000000'),
                    ('{"paused": "yes"}', '"paused" must be true or false'),
                    ('{"speed": 2}', '"speed" is no setting of the clock'),
                    ('{"rate": 2, "colour": 1}', '"colour" is no setting of the clock'),
                    ('{}', 'the payload must be a JSON object with "rate", "ticks" or "paused"'),
                    ('fast', 'the payload must be a JSON object with "rate", "ticks" or "paused"'),
                ]:
                    listener.publish(f"{BASE}/clock/set", payload)
                    expected = f"Refused on {BASE}/clock/set: {reason}."
                    self.assertTrue(mq.wait_for(lambda: expected.encode() in listener.on(f"{BASE}/log")[before:]),
                                    payload)
                self.assertEqual(listener.last_json(f"{BASE}/clock/state")["rate"], 50, "a refusal changes nothing")
            finally:
                shell.stop()

    def test_without_options_there_is_no_clock_topic_and_discovery_is_as_before(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/#", "homeassistant/#"])
            shell = mq.ServedShell(SHELL, broker)
            try:
                self.assertTrue(mq.wait_for(lambda: len(discovery(listener)) >= 84))
                listener.publish(f"{BASE}/clock/set", '{"rate": 5}')
                self.assertTrue(mq.wait_for(lambda: f"Refused on {BASE}/clock/set: no such topic.".encode()
                                            in listener.on(f"{BASE}/log")))
                self.assertEqual(listener.on(f"{BASE}/clock/state"), [])
                configs = discovery(listener)
                self.assertEqual(len(configs), 84)
                self.assertTrue(all("availability_topic" in c and "availability" not in c for c in configs.values()))
            finally:
                shell.stop()


class DiscoveryAdditions(unittest.TestCase):
    def test_clock_entities_both_availability_topics_action_and_the_house_name(self):
        with mq.Broker() as broker:
            listener = broker.client(["homeassistant/#"])
            shell = mq.ServedShell(SHELL, broker, "--thermal", "--house-name", "Beach House")
            try:
                self.assertTrue(mq.wait_for(lambda: len(discovery(listener)) >= 87))
                time.sleep(0.3)
                configs = discovery(listener)
                self.assertEqual(len(configs), 87, "the 84 entities and the clock's three")
                node = "house-console"
                rate = configs[f"homeassistant/number/{node}/clock_rate/config"]
                self.assertEqual((rate["min"], rate["max"], rate["command_topic"], rate["state_topic"]),
                                 (0.1, 100, f"{BASE}/clock/set", f"{BASE}/clock/state"))
                paused = configs[f"homeassistant/switch/{node}/clock_paused/config"]
                self.assertEqual(paused["payload_on"], '{"paused": true}')
                minute = configs[f"homeassistant/button/{node}/clock_minute/config"]
                self.assertEqual(minute["payload_press"], '{"ticks": 4}')
                for topic, config in configs.items():
                    with self.subTest(topic):
                        self.assertNotIn("availability_topic", config)
                        self.assertEqual(config["availability_mode"], "all")
                        topics = [a["topic"] for a in config["availability"]]
                        self.assertEqual(topics[0], f"{BASE}/availability")
                        if "via_device" in config["device"]:
                            room = config["device"]["identifiers"][0][len(node) + 1:]
                            self.assertEqual(topics, [f"{BASE}/availability", f"{BASE}/{room}/availability"])
                            self.assertTrue(config["device"]["name"].startswith("Beach House "))
                        else:
                            self.assertEqual(topics, [f"{BASE}/availability"])
                            self.assertEqual(config["device"]["name"], "Beach House")
                office = configs[f"homeassistant/climate/{node}/office_hvac/config"]
                self.assertEqual(office["action_topic"], f"{BASE}/office/hvac/state")
                self.assertEqual(office["action_template"], "{{ value_json.action }}")
                self.assertEqual(office["device"]["name"], "Beach House Office")
            finally:
                shell.stop()


class OfflineRooms(unittest.TestCase):
    def test_an_offline_room_drops_its_commands_and_publishes_nothing(self):
        with mq.Broker() as broker:
            listener = broker.client([f"{BASE}/#"])
            shell = mq.ServedShell(SHELL, broker, "--clock-rate", "1")
            try:
                self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/kitchen/availability") == b"online"))
                listener.publish(f"{BASE}/kitchen/availability/set", "offline")
                self.assertTrue(mq.wait_for(lambda: listener.last(f"{BASE}/kitchen/availability") == b"offline"))
                listener.clear()
                listener.publish(f"{BASE}/kitchen/fan/power/set", "ON")
                self.assertTrue(mq.wait_for(lambda: f"Dropped on {BASE}/kitchen/fan/power/set: kitchen is offline."
                                            .encode() in listener.on(f"{BASE}/log")))
                # The console goes on working on it; nothing is published.
                shell.send("on kitchen fan")
                shell.send("on library fan")
                self.assertTrue(listener.wait_json(f"{BASE}/library/fan/state", lambda s: s["on"]))
                self.assertEqual(listener.on(f"{BASE}/kitchen/fan/state"), [])
                self.assertIn(b"Fan(s) switched on.", listener.on(f"{BASE}/log"))
                # Back online, the room says where it stands now.
                listener.publish(f"{BASE}/kitchen/availability/set", "online")
                self.assertTrue(listener.wait_json(f"{BASE}/kitchen/fan/state", lambda s: s["on"]))
                self.assertEqual(listener.last(f"{BASE}/kitchen/availability"), b"online")
                # One appliance offline from the shell's input.
                shell.send(":offline kitchen music")
                time.sleep(0.2)
                listener.clear()
                shell.send("on kitchen music")
                shell.send("on kitchen computer")
                self.assertTrue(listener.wait_json(f"{BASE}/kitchen/computer/state", lambda s: s["on"]))
                self.assertEqual(listener.on(f"{BASE}/kitchen/music/state"), [])
                listener.publish(f"{BASE}/kitchen/availability/set", "sideways")
                self.assertTrue(mq.wait_for(lambda: f'Refused on {BASE}/kitchen/availability/set: the payload must be '
                                            f'"online" or "offline".'.encode() in listener.on(f"{BASE}/log")))
            finally:
                shell.stop()


if __name__ == "__main__":
    unittest.main()
