#!/usr/bin/env python3
"""house-shell reads numbers with "." as the decimal separator whatever the
locale, piped and at a terminal: under a German locale (whose separator is
",") every statement is answered as under the C locale.

Usage: numbers_locale.py HOUSE_SHELL
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from shellrun import Terminal, answers, piped

SHELL = None
PROMPT = b"house> "
STATEMENTS = [
    "set kitchen thermostat 72.5",   # half to even: 72
    "set kitchen thermostat 73.5",   # 74
    "set kitchen thermostat 72",
    "set kitchen thermostat 72,5",   # not a number word here
    "set pool thermostat 7.15e1",
    "volume pool music 40.4",
    "volume pool music 40,4",
]


class NumbersWhateverTheLocale(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.locales = tempfile.mkdtemp()
        # Built here from the glibc sources of Debian's "locales" package, so
        # the test needs no locale installed on the machine.
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(cls.locales, "de_DE.UTF-8")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.german = dict(os.environ, LOCPATH=cls.locales, LC_ALL="de_DE.UTF-8", TERM="xterm")
        cls.plain = dict(os.environ, LC_ALL="C", TERM="xterm")
        cls.plain.pop("LOCPATH", None)
        separator = subprocess.run(
            [sys.executable, "-c", "import locale; locale.setlocale(locale.LC_ALL, ''); "
                                   "print(locale.localeconv()['decimal_point'])"],
            env=cls.german, capture_output=True, text=True)
        if separator.stdout.strip() != ",":
            raise AssertionError(f"the German locale was not built: {separator.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.locales)

    def test_piped_the_same_as_in_the_c_locale(self):
        expected = answers(SHELL, STATEMENTS, self.plain)
        self.assertEqual(piped(SHELL, STATEMENTS, self.german), b"".join(expected))
        # "." is the separator: 72.5 is read as a number, 72,5 is not.
        by_statement = dict(zip(STATEMENTS, expected[1:]))
        answer = lambda statement: by_statement[statement].split(b"\n")[1]
        self.assertEqual(answer("set kitchen thermostat 72.5"), answer("set kitchen thermostat 72"))
        self.assertNotEqual(answer("set kitchen thermostat 72,5"), answer("set kitchen thermostat 72"))

    def test_at_a_terminal_the_same_as_in_the_c_locale(self):
        expected = answers(SHELL, STATEMENTS, self.plain)
        term = Terminal(SHELL, env=self.german)
        try:
            term.expect(PROMPT)
            for statement, answer in zip(STATEMENTS, expected[1:]):
                with self.subTest(statement):
                    term.type(statement.encode() + b"\r")
                    self.assertTrue(term.expect(PROMPT).endswith(answer.replace(b"\n", b"\r\n")))
            term.type(b"\x04")
            term.rest()
        finally:
            self.assertEqual(term.wait(), 0, term.seen)


if __name__ == "__main__":
    SHELL = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
