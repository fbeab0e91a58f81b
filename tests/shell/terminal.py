#!/usr/bin/env python3
"""house-shell at a terminal, on a pseudo-terminal as a person types into it:
the prompt, a statement and its log lines, the history, Tab completion and
its list, the end with Ctrl-D; and, with only one side a terminal, exactly
the output of a pipe.

Usage: terminal.py HOUSE_SHELL
"""
import os
import re
import sys
import unittest

from shellrun import Terminal, answers, piped

SHELL = None
PROMPT = b"house> "
UP, TAB, ENTER, CTRL_D = b"\x1b[A", b"\t", b"\r", b"\x04"


def on_terminal(text):
    """Output as a terminal shows it: each newline comes with a carriage return."""
    return text.replace(b"\n", b"\r\n")


def environment():
    return dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8")


class AtTheTerminal(unittest.TestCase):
    def setUp(self):
        self.term = Terminal(SHELL, env=environment())

    def tearDown(self):
        self.term.wait()

    def submit(self, keys, statements):
        """Types keys; the log lines that follow must be those the statements
        give when piped, after everything typed before."""
        self.typed.extend(statements)
        expected = on_terminal(answers(SHELL, self.typed)[-1])
        self.term.type(keys)
        echoed_and_answered = self.term.expect(PROMPT)
        self.assertTrue(echoed_and_answered.endswith(expected), (echoed_and_answered, expected))
        return echoed_and_answered

    def test_prompt_statement_history_completion_and_ctrl_d(self):
        self.typed = []
        greeting = on_terminal(piped(SHELL, []))
        self.assertEqual(self.term.expect(PROMPT), greeting)

        # A statement typed and Enter: its log lines, then the prompt again.
        self.submit(b"on kitchen fan" + ENTER, ["on kitchen fan"])
        # Up brings it back; Enter submits it again.
        self.submit(UP + ENTER, ["on kitchen fan"])
        # Up twice goes further back; Down returns.
        self.submit(b"show pool music" + ENTER, ["show pool music"])
        self.submit(UP + UP + UP + b"\x1b[B" + ENTER, ["show pool music"])

        # The word left of the cursor completes, in the case it was begun in.
        self.submit(b"on kit" + TAB + b"fan" + ENTER, ["on kitchen fan"])
        self.submit(b"SHOW KIT" + TAB + b"FAN" + ENTER, ["SHOW KITCHEN FAN"])
        self.submit(b"show ga" + TAB + ENTER, ["show garagedoor "])
        self.submit(b"show bedr" + TAB + b"2 ther" + TAB + ENTER, ["show bedroom2 thermostattemperature "])

        # Several candidates: the second Tab lists them, and the line stays.
        self.term.type(b"s" + TAB)
        self.term.type(TAB)
        listed = self.term.expect(PROMPT)
        self.assertEqual(sorted(re.findall(rb"[a-z]+", listed.split(b"\n", 1)[1])),
                         [b"securitysystem", b"set", b"show", b"speed"])
        self.submit(b"how kitchen fan" + ENTER, ["show kitchen fan"])

        # Ctrl-D at an empty prompt ends the shell like :quit.
        self.term.type(CTRL_D)
        self.term.rest()
        self.assertEqual(self.term.wait(), 0, self.term.seen)

    def test_directives_complete(self):
        self.typed = []
        self.term.expect(PROMPT)
        self.submit(b":t" + TAB + b"4" + ENTER, [":tick 4"])
        self.submit(b":s" + TAB + ENTER, [":status"])
        # :quit takes nothing after it: completed, it ends the shell.
        self.term.type(b":q" + TAB + ENTER)
        self.term.rest()
        self.assertEqual(self.term.wait(), 0, self.term.seen)

    def test_ctrl_d_on_a_line_with_text_does_not_end(self):
        self.typed = []
        self.term.expect(PROMPT)
        self.submit(b"show pool fan" + CTRL_D + ENTER, ["show pool fan"])
        self.term.type(CTRL_D)
        self.term.rest()
        self.assertEqual(self.term.wait(), 0, self.term.seen)


def piped_bytes(lines, env=None):
    """house-shell's output for byte lines piped through it."""
    import subprocess
    done = subprocess.run([SHELL], input=b"".join(line + b"\n" for line in lines), capture_output=True,
                          env=env, timeout=60)
    assert done.returncode == 0 and not done.stderr, done
    return done.stdout


class TypedBytesRunUnchanged(unittest.TestCase):
    """What runs is what was typed, in any locale: bytes the line editor
    cannot read as characters are kept, shown escaped while editing, and
    reach the console as they came."""
    LINES = [b"on k\xc3\xa9 fan", b"on k\xff fan", b"on kitchen\x00 fan", b"show kitchen fan"]

    def test_in_the_c_and_a_utf8_locale(self):
        for locale in ("C", "C.UTF-8"):
            with self.subTest(locale=locale):
                env = dict(environment(), LC_ALL=locale)
                term = Terminal(SHELL, env=env)
                try:
                    term.expect(PROMPT)
                    for line in self.LINES:
                        # A terminal shows the NUL as ^@, as every control character.
                        expected = answers_for(self.LINES[:self.LINES.index(line) + 1], env).replace(b"\x00", b"^@")
                        term.type(line + ENTER)
                        shown = term.expect(PROMPT)
                        self.assertTrue(shown.endswith(on_terminal(expected)), (line, shown, expected))
                    term.type(CTRL_D)
                    term.rest()
                finally:
                    self.assertEqual(term.wait(), 0, term.seen)
        # The refusal itself, as the parser words it; the fan stayed off.
        self.assertIn(b"Unrecognized (or misused) word:  K\xc3\xa9\n", piped_bytes(self.LINES[:1]))
        self.assertTrue(piped_bytes(self.LINES).endswith(b"Fan at Kitchen is off; speed setting is 3.\n"))

    def test_a_line_longer_than_a_statement_is_refused_at_the_terminal_too(self):
        term = Terminal(SHELL, env=environment())
        try:
            term.expect(PROMPT)
            term.type_reading(b"on kitchen fan" + b" " * 70000 + ENTER)
            shown = term.expect(PROMPT)
            self.assertIn(b"characters in all)\r\nStatement too long: a statement may hold at most 16384 "
                          b"characters; nothing was done.\r\n", shown)
            term.type(b"show kitchen fan" + ENTER)
            self.assertTrue(term.expect(PROMPT).endswith(b"Fan at Kitchen is off; speed setting is 3.\r\n"))
            term.type(CTRL_D)
            term.rest()
        finally:
            self.assertEqual(term.wait(), 0, term.seen)


def answers_for(lines, env):
    """What the last of the byte lines adds to the piped output."""
    return piped_bytes(lines, env)[len(piped_bytes(lines[:-1], env)):]


class ControlCharactersShowAtATerminal(unittest.TestCase):
    """A statement file with control characters in it: a terminal shows them
    as cat -v does, a pipe gets them byte for byte."""
    LINES = [b"show pool fan\rshow pool music", b"show pool\x1b]0;owned\x07 fan\x1b[2J",
             b"show \xc2\x9b2J pool"]

    def test_escaped_on_the_terminal_and_raw_in_a_pipe(self):
        raw = piped_bytes(self.LINES)
        self.assertIn(b"User command: show pool\x1b]0;owned\x07 fan\x1b[2J\n", raw)
        cases = [
            ("C.UTF-8", [b"User command: show pool fan^Mshow pool music\r\n",
                         b"User command: show pool^[]0;owned^G fan^[[2J\r\n",
                         b"User command: show <U+009B>2J pool\r\n"]),
            ("C", [b"User command: show \xc2M-^[2J pool\r\n"]),
        ]
        for locale, expected in cases:
            with self.subTest(locale=locale):
                term = Terminal(SHELL, stdin_tty=False, env=dict(environment(), LC_ALL=locale))
                try:
                    term.type(b"".join(line + b"\n" for line in self.LINES))
                    term.close_input()
                    shown = term.rest()
                finally:
                    self.assertEqual(term.wait(), 0, term.seen)
                for line in expected:
                    self.assertIn(line, shown)
                self.assertNotIn(b"\x1b", shown)
                self.assertNotIn(b"\x07", shown)


class OneSideATerminal(unittest.TestCase):
    """Either side not a terminal: no prompt, no editing, the output of a pipe."""
    LINES = ["on kitchen fan", "show kitchen fan", "open garagedoor", ":tick 4"]

    def test_input_a_terminal_output_a_pipe(self):
        term = Terminal(SHELL, stdout_tty=False, env=environment())
        try:
            for line in self.LINES:
                term.type(line.encode() + ENTER)
            term.type(CTRL_D)
            self.assertEqual(term.rest(), piped(SHELL, self.LINES))
        finally:
            self.assertEqual(term.wait(), 0, term.seen)

    def test_input_a_pipe_output_a_terminal(self):
        term = Terminal(SHELL, stdin_tty=False, env=environment())
        try:
            term.type("".join(line + "\n" for line in self.LINES).encode())
            term.close_input()
            self.assertEqual(term.rest(), on_terminal(piped(SHELL, self.LINES)))
        finally:
            self.assertEqual(term.wait(), 0, term.seen)


if __name__ == "__main__":
    SHELL = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
