#!/usr/bin/env python3
"""house-shell's exit status, standard output and standard error at the edges:
output that cannot be written, input that cannot be read, the options.

Usage: exit_status.py HOUSE_SHELL VERSION
"""
import os
import signal
import subprocess
import sys
import tempfile
import unittest

from shellrun import PATIENCE

SHELL = VERSION = None
STATEMENTS = ["on kitchen fan", "show kitchen fan", "set bedroom1 a/c 60", ":tick 4", "show kitchen coffee"]
GREETING = b"Awaiting command line input.\n"
WRITE_FAILED = "house-shell: cannot write output: {}\n"
READ_FAILED = "house-shell: cannot read input: {}\n"


class Run:
    """One start of the shell: its input and output as a case sets them up."""

    def __init__(self, stdin="statements, held open", stdout="pipe", args=(), sigpipe="default"):
        self.stdin, self.stdout, self.args, self.sigpipe = stdin, stdout, list(args), sigpipe

    def __call__(self, work):
        keep_open = []  # our ends of pipes, closed once the shell has ended
        close_in_child = []
        if self.stdin in ("statements", "statements, held open"):
            read_end, write_end = os.pipe()
            os.write(write_end, "".join(s + "\n" for s in STATEMENTS).encode())
            stdin = read_end
            # Held open, the input never ends: a shell that read on would wait for ever.
            if self.stdin == "statements":
                os.close(write_end)
            else:
                keep_open = [write_end]
        elif self.stdin == "long file":
            path = os.path.join(work, "long.txt")
            with open(path, "w") as f:
                f.write("on kitchen fan\n" * 100_000)
            stdin = os.open(path, os.O_RDONLY)
        elif self.stdin == "directory":
            stdin = os.open(work, os.O_RDONLY)
        elif self.stdin == "empty":
            stdin = os.open(os.devnull, os.O_RDONLY)
        elif self.stdin == "closed":
            stdin = os.open(os.devnull, os.O_RDONLY)
            close_in_child.append(0)
        else:
            raise ValueError(self.stdin)

        stdout = subprocess.PIPE
        if self.stdout == "full":
            stdout = os.open("/dev/full", os.O_WRONLY)
        elif self.stdout == "closed":
            stdout = os.open(os.devnull, os.O_WRONLY)
            close_in_child.append(1)
        elif self.stdout == "no reader":
            read_end, stdout = os.pipe()
            os.close(read_end)
        elif self.stdout != "pipe":
            raise ValueError(self.stdout)

        def child():
            for fd in close_in_child:
                os.close(fd)

        # Python ignores SIGPIPE itself; restore_signals gives the shell the default.
        process = subprocess.Popen([SHELL] + self.args, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                                   preexec_fn=child, restore_signals=self.sigpipe == "default")
        if stdout != subprocess.PIPE:
            os.close(stdout)
        try:
            output, error = process.communicate(timeout=PATIENCE)
            status = process.returncode
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise AssertionError("the shell did not end")
        finally:
            self.consumed = os.lseek(stdin, 0, os.SEEK_CUR) if self.stdin == "long file" else None
            self.input_size = os.fstat(stdin).st_size if self.stdin == "long file" else None
            os.close(stdin)
            for fd in keep_open:
                os.close(fd)
        output = output or b""
        return status, output, error.decode()


def piped_output():
    done = subprocess.run([SHELL], input="".join(s + "\n" for s in STATEMENTS).encode(), capture_output=True,
                          timeout=PATIENCE)
    return done.stdout


class ExitStatus(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()

    def check(self, cases):
        for name, run, status, stdout, stderr in cases:
            with self.subTest(name):
                got_status, got_out, got_err = run(self.work)
                self.assertEqual(got_err, stderr)
                self.assertEqual(got_status, status)
                if callable(stdout):
                    stdout(self, got_out)
                elif stdout is not None:
                    self.assertEqual(got_out, stdout)

    def test_output_and_input_failures(self):
        self.check([
            # The write fails with input still open: the shell ends at once.
            ("output /dev/full", Run(stdout="full"), 1, None, WRITE_FAILED.format("No space left on device")),
            ("output closed", Run(stdout="closed"), 1, None, WRITE_FAILED.format("Bad file descriptor")),
            ("output a pipe without reader, SIGPIPE ignored", Run(stdout="no reader", sigpipe="ignored"), 1, None,
             WRITE_FAILED.format("Broken pipe")),
            # As filters do: the signal ends it, and it says nothing.
            ("output a pipe without reader, SIGPIPE default", Run(stdout="no reader"), -signal.SIGPIPE, None, ""),
            ("input a directory", Run(stdin="directory"), 1, GREETING, READ_FAILED.format("Is a directory")),
            ("input closed", Run(stdin="closed"), 1, GREETING, READ_FAILED.format("Bad file descriptor")),
            ("input empty", Run(stdin="empty"), 0, GREETING, ""),
            ("statements", Run(stdin="statements"), 0, piped_output(), ""),
        ])

    def test_stops_reading_at_the_first_failed_write(self):
        run = Run(stdin="long file", stdout="full")
        status, _, error = run(self.work)
        self.assertEqual((status, error), (1, WRITE_FAILED.format("No space left on device")))
        self.assertLess(run.consumed, run.input_size // 4, "read on after the output failed")

    def test_options(self):
        def help_text(test, out):
            text = out.decode()
            test.assertTrue(text.startswith("Usage: house-shell [--json] [--strict] [--mqtt URL [MQTT options]]\n"
                                            "       house-shell --help | --version\n"), text[:80])
            for part in ("--version", "--json", "--strict", '"house> "', "Tab", "Ctrl-D", "--mqtt",
                         '"." as the decimal separator', ":tick N", ":status", ":quit", "Exit status", "3 with --strict"):
                test.assertIn(part, text)

        version = f"house-shell {VERSION}\n".encode()
        unknown = "house-shell: unknown option '{}'; try 'house-shell --help'\n"
        self.check([
            ("--help", Run(stdin="statements", args=["--help"]), 0, help_text, ""),
            ("--help twice", Run(args=["--help", "--help"]), 0, help_text, ""),
            ("--mqtt without its URL", Run(args=["--mqtt"]), 2, None,
             "house-shell: option '--mqtt' needs a value; try --help\n"),
            ("a password in the broker's URL", Run(args=["--mqtt", "mqtt://ha:secret@127.0.0.1"]), 2, None,
             "house-shell: the MQTT password does not belong on the command line; use --mqtt-password-file FILE "
             "or HOUSE_MQTT_PASSWORD\n"),
            ("--version", Run(args=["--version"]), 0, version, ""),
            ("--version before --help", Run(args=["--version", "--help"]), 0, version, ""),
            ("--help into /dev/full", Run(args=["--help"], stdout="full"), 1, None,
             WRITE_FAILED.format("No space left on device")),
            ("--version into a closed output", Run(args=["--version"], stdout="closed"), 1, None,
             WRITE_FAILED.format("Bad file descriptor")),
            ("unknown option", Run(args=["--bogus"]), 2, b"", unknown.format("--bogus")),
            ("short option", Run(args=["-v"]), 2, b"", unknown.format("-v")),
            ("unknown after a good one", Run(args=["--version", "--bogus"]), 2, b"", unknown.format("--bogus")),
            ("a file name", Run(args=["statements.txt"]), 2, b"",
             "house-shell: unexpected argument 'statements.txt'; try 'house-shell --help'\n"),
            ("--help with --json", Run(args=["--json", "--help"]), 0, help_text, ""),
            ("--json=yes", Run(args=["--json=yes"]), 2, b"", unknown.format("--json=yes")),
            ("unknown after --strict", Run(args=["--strict", "--bogus"]), 2, b"", unknown.format("--bogus")),
        ])


class Strict(unittest.TestCase):
    """--strict reads and answers every line as without it, and ends with 3
    when the console refused a statement or the shell a directive."""

    def run_shell(self, args, lines, stdout=subprocess.PIPE):
        done = subprocess.run([SHELL] + args, input="".join(line + "\n" for line in lines).encode(), stdout=stdout,
                              stderr=subprocess.PIPE, timeout=PATIENCE)
        return done.returncode, done.stdout, done.stderr.decode()

    def test_status_by_input(self):
        cases = [
            ("no input", [], 0),
            ("every statement answered", ["on kitchen fan", "show kitchen fan", "open door", ":tick 4"], 0),
            ("blank lines only", ["", "   "], 0),
            ("an answer of 'already'", ["on livingroom fan", "show sec", "on sec"], 0),
            ("a statement with no answer line", ["kitchen heat 72"], 0),
            ("the directives", [":tick 4", ":status", ":quit"], 0),
            ("an unknown word", ["on kitchen fan please"], 3),
            ("refused by the rules of its system", ["on heat"], 3),
            ("refused when carried out", ["on bathroom1 fan"], 3),
            ("out of range", ["set kitchen heat 95"], 3),
            ("one refusal among answers", ["on kitchen fan", "show all computer", "show kitchen fan"], 3),
            ("the last line refused", ["on kitchen fan", "speed kitchen fan 9"], 3),
            ("an unknown directive", [":bogus"], 3),
            ("a tick count that is no count", [":tick x"], 3),
            ("a refusal after :quit is never read", ["on kitchen fan", ":quit", "on heat"], 0),
        ]
        for name, lines, status in cases:
            for mode in ([], ["--json"]):
                with self.subTest(name, mode=mode):
                    got_status, out, err = self.run_shell(["--strict"] + mode, lines)
                    self.assertEqual((got_status, err), (status, ""))
                    # Every line still processed: the output is that of the run without --strict.
                    self.assertEqual(out, self.run_shell(mode, lines)[1])
                    self.assertEqual(self.run_shell(mode, lines)[0], 0, "without --strict a refusal is no failure")

    def test_a_failed_write_outranks_a_refusal(self):
        with open("/dev/full", "wb") as full:
            status, _, err = self.run_shell(["--strict"], ["on heat"], stdout=full)
        self.assertEqual((status, err), (1, WRITE_FAILED.format("No space left on device")))


if __name__ == "__main__":
    SHELL, VERSION = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
