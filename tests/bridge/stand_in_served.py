"""The stand-in house served on a real broker: the clock at its rate in real
time, rooms warming on the documented steps at a high rate, the state file
restored before anything is published and saved at SIGTERM."""

import json
import os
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


if __name__ == "__main__":
    unittest.main()
