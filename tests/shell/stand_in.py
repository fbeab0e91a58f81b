"""The stand-in house as a script meets it through the real house-shell:
the state file kept across restarts (and refused when it is not the house's),
never torn by a kill -9 at any moment, rooms that warm up under --thermal on
the documented steps, and the :offline / :online directives."""

import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SHELL = None


def run(args, stdin="", timeout=20):
    return subprocess.run([SHELL, *args], input=stdin.encode(), capture_output=True, timeout=timeout)


def status_document(args):
    got = run(["--json", *args], ":status\n")
    assert got.returncode == 0, got.stderr
    return json.loads(got.stdout.decode().splitlines()[-1])["status"]


def room(document, keyword):
    return next(r for r in document["rooms"] if r["keyword"] == keyword)


class StateFile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "house.json")

    def tearDown(self):
        self.folder.cleanup()

    def test_a_restart_finds_the_house_as_it_was_left(self):
        first = run(["--state", self.path],
                    "on kitchen fan\nspeed kitchen fan 2\nset office heat 88\nopen garagedoor\noff security\n"
                    "brew office coffee\n:tick 40\n")
        self.assertEqual(first.returncode, 0, first.stderr)
        saved = json.load(open(self.path))
        self.assertEqual(room(saved, "KITCHEN")["fan"], {"on": True, "speed": 2})
        self.assertEqual(room(saved, "OFFICE")["coffee"], {"brewed": True, "age": 10},
                         "the exit saved the last change, the clock's")
        again = status_document(["--state", self.path])
        self.assertEqual(again, saved)
        self.assertEqual(again["garage_door"], {"open": True})
        # The log of the restarted shell is as a new one's: nothing replayed.
        got = run(["--state", self.path], "show kitchen fan\n")
        self.assertEqual(got.stdout.decode(), "Awaiting command line input.\nUser command: show kitchen fan\n"
                                              "Fan at Kitchen is on; speed setting is 2.\n")

    def test_a_missing_file_is_created_with_the_built_in_house(self):
        got = run(["--state", self.path], "")
        self.assertEqual(got.returncode, 0, got.stderr)
        self.assertEqual(json.load(open(self.path)), status_document([]))
        self.assertFalse(os.path.exists(self.path + ".new"))

    def test_without_the_option_nothing_is_written(self):
        got = subprocess.run([SHELL], input=b"on kitchen fan\n", capture_output=True, cwd=self.folder.name)
        self.assertEqual(got.returncode, 0)
        self.assertEqual(os.listdir(self.folder.name), [])

    def test_a_file_that_is_not_the_houses_is_refused_and_left_untouched(self):
        good = status_document([])
        spoilt_speed = json.loads(json.dumps(good))
        room(spoilt_speed, "KITCHEN")["fan"]["speed"] = 4
        foreign = {"devices": []}
        cases = [
            ("torn", '{"rooms": [{"keyword": "BEDR', "not JSON (byte 29)"),
            ("out of range", json.dumps(spoilt_speed), "rooms[14].fan.speed: must be a whole number from 1 to 3"),
            ("foreign", json.dumps(foreign), "devices: is not a field of the house's state"),
            ("empty", "", "not JSON (byte 1)"),
        ]
        for name, text, why in cases:
            with self.subTest(name):
                with open(self.path, "w") as f:
                    f.write(text)
                got = run(["--state", self.path], "on kitchen fan\n")
                self.assertEqual(got.returncode, 1)
                self.assertEqual(got.stdout, b"", "nothing ran")
                self.assertEqual(got.stderr.decode(), f"house-shell: state file '{self.path}': {why}\n")
                self.assertEqual(open(self.path).read(), text)

    def test_a_file_in_a_directory_that_does_not_exist_is_refused_at_the_start(self):
        path = os.path.join(self.folder.name, "nowhere", "house.json")
        got = run(["--state", path], "on kitchen fan\n")
        self.assertEqual(got.returncode, 1)
        self.assertIn(f"house-shell: state file '{path}': cannot create it in", got.stderr.decode())

    def test_a_burst_is_saved_at_most_once_a_second(self):
        # The file's inode changes with every save (a rename): count them by
        # watching it while a burst of three seconds runs.
        run(["--state", self.path], "")
        process = subprocess.Popen([SHELL, "--state", self.path], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        inodes = []
        start = time.monotonic()
        while time.monotonic() - start < 3:
            process.stdin.write(b"on kitchen fan\noff kitchen fan\n" * 50)
            process.stdin.flush()
            inode = os.stat(self.path).st_ino
            if not inodes or inodes[-1] != inode:
                inodes.append(inode)
            time.sleep(0.005)
        process.stdin.write(b"on kitchen fan\n")
        process.stdin.close()
        self.assertEqual(process.wait(10), 0)
        self.assertLessEqual(len(inodes) - 1, 4, "three seconds of changes, saved at most once a second")
        self.assertGreaterEqual(len(inodes) - 1, 2, "and saved meanwhile, not only at the end")
        self.assertTrue(room(json.load(open(self.path)), "KITCHEN")["fan"]["on"])

    def test_a_pending_save_is_made_when_input_pauses(self):
        run(["--state", self.path], "")
        process = subprocess.Popen([SHELL, "--state", self.path], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        process.stdin.write(b"on kitchen fan\n")
        process.stdin.flush()
        time.sleep(0.3)
        process.stdin.write(b"speed kitchen fan 3\n")
        process.stdin.flush()
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and room(json.load(open(self.path)), "KITCHEN")["fan"]["speed"] != 3:
            time.sleep(0.05)
        saved_while_running = room(json.load(open(self.path)), "KITCHEN")["fan"]["speed"]
        process.stdin.close()
        process.wait(10)
        self.assertEqual(saved_while_running, 3, "saved within its second while the shell waited for input")

    def test_a_kill_at_any_moment_leaves_the_old_or_the_new_document(self):
        # Each run's first statement is saved at once (the next save waits
        # its second, which no run lives to see): a kill falls before that
        # save, in the middle of it or after it.
        run(["--state", self.path], "")
        rng = random.Random(28)
        burst = "".join(f"speed kitchen fan {1 + i % 3}\nvolume library music {i % 101}\n" for i in range(2000))
        outcomes = {"old": 0, "new": 0}
        for attempt in range(80):
            before = open(self.path).read()
            expected = json.loads(before)
            room(expected, "POOL")["music"]["volume"] = attempt
            process = subprocess.Popen([SHELL, "--state", self.path], stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL)
            process.stdin.write(f"volume pool music {attempt}\n{burst}".encode())
            process.stdin.flush()
            time.sleep(rng.uniform(0, 0.015))
            process.send_signal(signal.SIGKILL)
            process.wait()
            process.stdin.close()
            text = open(self.path).read()
            with self.subTest(attempt=attempt):
                if text == before:
                    outcomes["old"] += 1
                else:
                    self.assertEqual(json.loads(text), expected, "the new document, whole")
                    outcomes["new"] += 1
        check = run(["--state", self.path], "")
        self.assertEqual(check.returncode, 0, check.stderr)
        self.assertGreater(outcomes["old"], 0, f"some kills fell before the save: {outcomes}")
        self.assertGreater(outcomes["new"], 0, f"and some after it: {outcomes}")


class Thermal(unittest.TestCase):
    def test_the_office_warms_half_a_degree_a_minute(self):
        # :tick 4 is one simulated minute.
        lines = "set office heat 80\n" + ":tick 4\n:status\n" * 12
        got = run(["--thermal", "--json"], lines)
        self.assertEqual(got.returncode, 0, got.stderr)
        states = [json.loads(line)["status"] for line in got.stdout.decode().splitlines() if '"status"' in line]
        ambient = [room(s, "OFFICE")["hvac"]["ambient"] for s in states]
        self.assertEqual(ambient, [75, 76, 76, 77, 77, 78, 78, 79, 79, 80, 80, 80])
        actions = [room(s, "OFFICE")["hvac"]["action"] for s in states]
        self.assertEqual(actions[:9], ["heating"] * 9)
        self.assertEqual(actions[-1], "idle")

    def test_a_room_off_drifts_toward_the_outside(self):
        got = run(["--thermal", "--outside-temperature", "45", "--json"], ":tick 200\n:status\n")
        document = json.loads(got.stdout.decode().splitlines()[-1])["status"]
        # 50 minutes: the kitchen (0.1 F a minute) 5 degrees, a bathroom
        # that is off (0.2) 10, the pool's heater holds its setting of 75.
        self.assertEqual(room(document, "KITCHEN")["hvac"]["ambient"], 70)
        self.assertEqual(room(document, "KITCHEN")["hvac"]["action"], "off")
        self.assertEqual(room(document, "BATHROOM1")["hvac"]["ambient"], 65)
        self.assertEqual(room(document, "POOL")["hvac"]["ambient"], 75)

    def test_answers_keep_the_whole_degree_and_without_the_option_nothing_drifts(self):
        got = run(["--thermal"], "set office heat 80\n:tick 8\nshow office ambient\n")
        self.assertTrue(got.stdout.decode().endswith("Current ambient temperature in Office is 76 degrees F.\n"),
                        got.stdout)
        plain = status_document([])
        self.assertNotIn("action", room(plain, "OFFICE")["hvac"])
        got = run([], "set office heat 80\n:tick 800\nshow office ambient\n")
        self.assertTrue(got.stdout.decode().endswith("Current ambient temperature in Office is 80 degrees F.\n"))


class Faults(unittest.TestCase):
    def test_offline_and_online_are_answered_and_the_house_goes_on_working(self):
        lines = (":offline kitchen\non kitchen fan\n:online kitchen\n:offline kitchen fan\n:online kitchen fan\n"
                 ":offline kitchn\n:offline bathroom1 fan\n:offline\n")
        got = run(["--strict"], lines)
        self.assertEqual(got.returncode, 3, "the refused directives count for --strict")
        self.assertEqual(got.stdout.decode(),
                         "Awaiting command line input.\nUser command: on kitchen fan\nFan(s) switched on.\n"
                         "No such room: :offline kitchn\nNo such appliance in that room: :offline bathroom1 fan\n"
                         "Unknown directive: :offline\n")
        got = run(["--json"], ":offline KITCHEN fan\n:online pool\n")
        self.assertEqual([json.loads(line) for line in got.stdout.decode().splitlines()],
                         [{"directive": ":offline KITCHEN fan", "ok": True},
                          {"directive": ":online pool", "ok": True}])


if __name__ == "__main__":
    SHELL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
