#!/usr/bin/env python3
"""A program drives house-shell over two pipes: it writes one line, waits for
that line's answer, and only then writes the next. The shell must answer each
line while its input stays open, and give, line by line, what the same lines
piped through it at once give.

Usage: coprocess.py HOUSE_SHELL
"""
import json
import os
import subprocess
import sys
import unittest

from shellrun import answers, read_for

SHELL = None

# Lines of every kind: answered, refused, unknown word, echo only, blanks
# only (no answer at all), directives with and without a line of their own.
LINES = [
    "on kitchen fan",
    "show kitchen fan",
    "on kitchen fan please",
    "set bedroom1 a/c 60",
    "   ",
    "brew kitchen coffee",
    ":tick 4",
    "show kitchen coffee",
    ":bogus",
    "open garagedoor",
    "show garagedoor",
]


class CoProcess(unittest.TestCase):
    def test_each_answer_before_the_next_line(self):
        expected = answers(SHELL, LINES)
        shell = subprocess.Popen([SHELL], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out = shell.stdout.fileno()
            greeting = read_for(out, lambda seen: len(seen) >= len(expected[0]))
            self.assertEqual(greeting, expected[0])
            for line, answer in zip(LINES, expected[1:]):
                with self.subTest(line):
                    shell.stdin.write(line.encode() + b"\n")
                    shell.stdin.flush()
                    got = read_for(out, lambda seen: len(seen) >= len(answer)) if answer else b""
                    self.assertEqual(got, answer)
            shell.stdin.close()
            self.assertEqual(shell.stdout.read(), b"")
            self.assertEqual(shell.wait(timeout=30), 0)
            self.assertEqual(shell.stderr.read(), b"")
        finally:
            if shell.poll() is None:
                shell.kill()
                shell.wait()
            shell.stdout.close()
            shell.stderr.close()

    def test_json_answers_each_line_with_one_line(self):
        """With --json every line, a blank one or a directive too, has its
        one line of output, so a program reads exactly one line per line."""
        piped = subprocess.run([SHELL, "--json"], input="".join(line + "\n" for line in LINES).encode(),
                               capture_output=True, timeout=30).stdout.split(b"\n")[:-1]
        self.assertEqual(len(piped), len(LINES))
        shell = subprocess.Popen([SHELL, "--json"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
        try:
            out = shell.stdout.fileno()
            seen = b""
            for line, expected in zip(LINES, piped):
                with self.subTest(line):
                    shell.stdin.write(line.encode() + b"\n")
                    shell.stdin.flush()
                    seen = read_for(out, lambda seen: b"\n" in seen, seen)
                    got, _, seen = seen.partition(b"\n")
                    self.assertEqual(got, expected)
                    self.assertEqual(seen, b"", "more than one line")
                    obj = json.loads(got)
                    self.assertEqual(obj.get("statement", obj.get("directive")), line)
            shell.stdin.write(b":quit\n")
            shell.stdin.close()
            self.assertEqual(json.loads(seen + shell.stdout.read()), {"directive": ":quit", "ok": True})
            self.assertEqual(shell.wait(timeout=30), 0)
            self.assertEqual(shell.stderr.read(), b"")
        finally:
            if shell.poll() is None:
                shell.kill()
                shell.wait()
            shell.stdout.close()
            shell.stderr.close()


if __name__ == "__main__":
    SHELL = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
