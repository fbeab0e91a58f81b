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
