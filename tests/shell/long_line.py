#!/usr/bin/env python3
"""house-shell on a line far longer than any statement: the line is refused
with the console's answer and the statements around it run, the shell never
holds the line whole, and its memory is back near where it started once the
line has gone.

Usage: long_line.py HOUSE_SHELL
"""
import subprocess
import sys
import threading
import unittest

SHELL = None
MIB = 1024 * 1024


def memory(pid, field):
    """A figure of /proc/PID/status in bytes (VmRSS now, VmHWM the peak)."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    raise AssertionError(f"no {field} for {pid}")


class LongLine(unittest.TestCase):
    def test_a_200_mib_line_is_refused_in_little_memory(self):
        shell = subprocess.Popen([SHELL], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        lines = []
        arrived = threading.Condition()

        def read():
            for line in shell.stdout:
                with arrived:
                    lines.append(line)
                    arrived.notify_all()

        reader = threading.Thread(target=read, daemon=True)
        reader.start()

        def answer(statement, count):
            shell.stdin.write(statement + b"\n")
            shell.stdin.flush()
            with arrived:
                self.assertTrue(arrived.wait_for(lambda: len(lines) >= count, timeout=60), lines[-3:])

        try:
            answer(b"show kitchen fan", 3)
            start = memory(shell.pid, "VmRSS")
            word = b"on kitchen fan " + b"x" * (MIB - 15)
            for _ in range(200):
                shell.stdin.write(word)
            shell.stdin.write(b"\n")
            answer(b"show kitchen fan", 7)
            peak = memory(shell.pid, "VmHWM")
            after = memory(shell.pid, "VmRSS")
            shell.stdin.close()
            self.assertEqual(shell.wait(timeout=60), 0)
        finally:
            if shell.poll() is None:
                shell.kill()
                shell.wait()
        reader.join(timeout=60)
        shell.stdout.close()
        self.assertEqual(lines[3], b"User command: on kitchen fan " + b"x" * 45 +
                         b"... (209715200 characters in all)\n")
        self.assertEqual(lines[4], b"Statement too long: a statement may hold at most 16384 characters; "
                                   b"nothing was done.\n")
        self.assertEqual(lines[6], b"Fan at Kitchen is off; speed setting is 3.\n", "the long line ran")
        print(f"RSS at the start {start / MIB:.1f} MiB, peak {peak / MIB:.1f} MiB, after {after / MIB:.1f} MiB")
        self.assertLess(peak, 64 * MIB)
        self.assertLess(after, 2 * start)


if __name__ == "__main__":
    SHELL = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
