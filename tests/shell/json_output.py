#!/usr/bin/env python3
"""house-shell --json as a program reads it: every output line parsed by a
real JSON parser, one object for each line of input, and the text of every
answer exactly the log's text of the same input run without --json. Run on
every recorded session under the sessions folder (however its folders are
arranged), on sessions of its own, and on bytes that are not text at all.

Usage: json_output.py HOUSE_SHELL SESSIONS_DIR
"""
import json
import os
import subprocess
import sys
import unittest

from shellrun import PATIENCE

SHELL = SESSIONS = None
GREETING = b"Awaiting command line input."
ECHO = b"User command: "
# The longest statement the shell runs, in bytes; a longer line is refused.
LIMIT = 16 * 1024


def run(args, data):
    done = subprocess.run([SHELL] + args, input=data, capture_output=True, timeout=PATIENCE)
    if done.returncode != 0 or done.stderr:
        raise AssertionError(f"house-shell {' '.join(args)} ended {done.returncode}: {done.stderr[:200]!r}")
    return done.stdout


def input_lines(data):
    """The lines the shell reads: split at '\\n', a last line without one
    still a line, a '\\r' before the '\\n' dropped; none after :quit."""
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    lines = [line[:-1] if line.endswith(b"\r") else line for line in lines]
    if b":quit" in lines:
        lines = lines[:lines.index(b":quit") + 1]
    return lines


def text(raw):
    """Bytes as a JSON string must hold them: every maximal ill-formed
    subsequence of UTF-8 one U+FFFD (Python's "replace" follows the same
    Unicode practice)."""
    return raw.decode("utf-8", errors="replace")


def objects(output):
    """Each output line strictly UTF-8 and one JSON object."""
    assert output.endswith(b"\n") or not output, output[-80:]
    parsed = []
    for number, line in enumerate(output.split(b"\n")[:-1], 1):
        value = json.loads(line.decode("utf-8"))  # strict: a stray byte fails here
        assert isinstance(value, dict), (number, line[:200])
        parsed.append(value)
    return parsed


class JsonAgreesWithText(unittest.TestCase):
    def check_session(self, data):
        """--json on data against the text mode on the same data."""
        lines = input_lines(data)
        log = run([], data).split(b"\n")
        self.assertEqual(log.pop(), b"", "the text output ends with a newline")
        self.assertEqual(log.pop(0), GREETING)
        got = objects(run(["--json"], data))
        self.assertEqual(len(got), len(lines), "one object for each line of input")

        for line, obj in zip(lines, got):
            where = f"input line {line[:80]!r}"
            self.assertIs(type(obj["ok"]), bool, where)
            refused = not obj["ok"]
            self.assertEqual("message" in obj, refused, where)
            self.assertEqual("word" in obj, refused, where)
            if line.startswith(b":"):
                self.assertEqual(obj["directive"], text(line), where)
                self.assertNotIn("statement", obj, where)
                if refused:  # the shell's own line, as the text mode writes it
                    self.assertEqual(text(log.pop(0)), obj["message"] + " " + obj["word"], where)
                elif line == b":status":
                    self.assertEqual(set(obj["status"]), {"rooms", "garage_door", "security"}, where)
                    del log[:len(obj["status"]["rooms"]) + 3]  # the table: heading, rooms, door, security
                elif line.startswith(b":tick "):
                    self.assertEqual(obj["ticks"], int(line[6:]), where)
                continue

            self.assertNotIn("directive", obj, where)
            if len(line) > LIMIT:
                # Refused unrun: the echo shows the statement's start and length.
                echo = text(log.pop(0))
                self.assertTrue(echo.startswith(text(ECHO)), where)
                self.assertEqual(obj["statement"], echo[len(text(ECHO)):], where)
                self.assertFalse(obj["ok"], where)
                self.assertEqual(obj["answer"], [text(log.pop(0))], where)
                self.assertEqual((obj["message"], obj["word"]), (obj["answer"][0], ""), where)
                self.assertTrue(obj["message"].startswith("Statement too long"), where)
                continue
            self.assertEqual(obj["statement"], text(line), where)
            if line.strip(b" ") == b"":  # ignored by the console: nothing in the log
                self.assertEqual((obj["ok"], obj["answer"]), (True, []), where)
                continue
            self.assertEqual(text(log.pop(0)), text(ECHO + line), where)
            for answer in obj["answer"]:
                self.assertTrue(log, f"{where}: the text mode has no line for {answer!r}")
                self.assertFalse(log[0].startswith(ECHO), f"{where}: the text mode has no line for {answer!r}")
                self.assertEqual(answer, text(log.pop(0)), where)
            if refused and obj["answer"]:
                self.assertEqual(obj["answer"][-1], obj["message"] + " " + obj["word"], where)
        self.assertEqual(log, [], "lines of the text mode that no object holds")

    def test_every_recorded_session(self):
        found = 0
        for folder, _, files in sorted(os.walk(SESSIONS)):
            if "input.txt" in files:
                found += 1
                with self.subTest(os.path.relpath(folder, SESSIONS)):
                    with open(os.path.join(folder, "input.txt"), "rb") as f:
                        self.check_session(f.read())
        self.assertGreater(found, 0, f"no session under {SESSIONS}")

    def test_sessions_of_every_kind_of_line(self):
        sessions = [
            ("refusals of each stage", [
                "on kitchen fan please",      # the parser, with a word
                "on heat",                    # the validator, message only
                "on bathroom1 fan",           # the executor
                "speed kitchen fan 4",
                "show all computer",          # a message ending in a blank
                "set kitchen heat 95",
            ]),
            ("answers and none", [
                "on kitchen fan", "on kitchen fan", "set bedroom1 a/c 60", "show bedroom1 ambient",
                "kitchen heat 72",            # a number, no action: no answer line
                "  SET   Kitchen  HEAT  72.5  ",
            ]),
            ("directives", [
                ":tick 4", ":tick 0", ":tick", ":tick x", ":tick 100000001", ":status", ":status now",
                ":Quit", ":", "brew kitchen coffee", ":tick 8", "show kitchen coffee", ":status",
            ]),
            ("blank lines", ["", " ", "     ", "\t", "show pool music"]),
            ("lines after :quit are not read", ["open door", ":quit", "close door", ":status"]),
        ]
        for name, lines in sessions:
            with self.subTest(name):
                self.check_session("".join(line + "\n" for line in lines).encode())
        with self.subTest("carriage returns and no last newline"):
            self.check_session(b"on kitchen fan\r\n\r\n:tick 4\r\nshow kitchen fan")

    def test_bytes_that_are_not_text(self):
        mebibyte = 1 << 20
        cases = [
            ("invalid UTF-8 in a word", b"on kitch\xffen fan\n"),
            ("invalid UTF-8 of every kind", b"on kitchen \xc3 \xe2\x82 \xed\xa0\x80 \xc0\xaf \xf4\x90\x80\x80 \x80 fan\n"),
            ("UTF-8 kept as it is", "on küche fan ☕\n".encode()),
            ("a NUL byte", b"on kitchen\x00 fan\nshow kitchen\x00fan\n"),
            ("control characters", b"on kitchen fan \x1b[2J\x07\x7f\n"),
            ("an invalid directive", b":tick \xff\n:\x00\n"),
            ("invalid bytes in a blank line's neighbour", b"   \n\xff\n"),
            ("a 1 MiB line", b"on kitchen fan " + b"x" * mebibyte + b"\n"),
            ("a 1 MiB line of invalid bytes", b"show " + b"\xfe" * mebibyte + b"\nshow kitchen fan\n"),
            ("a 1 MiB line of blanks", b" " * mebibyte + b"\nshow kitchen fan\n"),
        ]
        for name, data in cases:
            with self.subTest(name):
                self.check_session(data)
        # Nothing lost: a word as long as a statement may be reaches the
        # answer whole.
        got = objects(run(["--json"], b"on " + b"y" * (LIMIT - 3) + b"\n"))
        self.assertEqual(got[0]["word"], "Y" * (LIMIT - 3))
        self.assertEqual(len(got[0]["statement"]), LIMIT)

    def test_refusal_object(self):
        got = objects(run(["--json"], b"on kitchen fan please\non heat\n:bogus\n"))
        self.assertEqual(got[0], {"statement": "on kitchen fan please", "ok": False,
                                  "answer": ["Unrecognized (or misused) word:  PLEASE"],
                                  "message": "Unrecognized (or misused) word: ", "word": "PLEASE"})
        self.assertEqual(got[1]["word"], "")
        self.assertEqual(got[1]["answer"], [got[1]["message"] + " "])
        self.assertEqual(got[2], {"directive": ":bogus", "ok": False, "message": "Unknown directive:",
                                  "word": ":bogus"})


if __name__ == "__main__":
    SHELL, SESSIONS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
