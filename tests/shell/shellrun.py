"""Running house-shell the ways a person or a program meets it: statements
piped through it, and a pseudo-terminal typed into."""
import os
import select
import subprocess
import time

# Generous: the sanitizer build runs every test too, on a busy machine.
PATIENCE = float(os.environ.get("SHELL_TEST_PATIENCE", "30"))


def piped(shell, lines, env=None):
    """house-shell's standard output for the lines piped through it; it must
    end with status 0 and nothing on standard error."""
    text = "".join(line + "\n" for line in lines).encode()
    done = subprocess.run([shell], input=text, capture_output=True, env=env, timeout=PATIENCE)
    if done.returncode != 0 or done.stderr:
        raise AssertionError(f"piped run ended {done.returncode}: {done.stderr!r}")
    return done.stdout


def answers(shell, lines, env=None):
    """What each line adds to the output, line by line: the output of the
    first i lines less that of the first i - 1 (the greeting first)."""
    outputs = [piped(shell, lines[:i], env) for i in range(len(lines) + 1)]
    for shorter, longer in zip(outputs, outputs[1:]):
        assert longer.startswith(shorter), (shorter, longer)
    return [outputs[0]] + [longer[len(shorter):] for shorter, longer in zip(outputs, outputs[1:])]


def read_for(fd, until, seen=b""):
    """Reads fd until until(everything read) holds; the text read. Fails
    after PATIENCE seconds or at the end of the output."""
    deadline = time.monotonic() + PATIENCE
    while not until(seen):
        left = deadline - time.monotonic()
        if left <= 0:
            raise AssertionError(f"timed out; read so far: {seen!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        try:
            data = os.read(fd, 65536)
        except OSError:  # a pseudo-terminal whose other side has closed
            data = b""
        if not data:
            raise AssertionError(f"output ended; read so far: {seen!r}")
        seen += data
    return seen


class Terminal:
    """house-shell on a pseudo-terminal of 80 columns: on its standard input,
    its standard output or both (the other side then a pipe)."""

    def __init__(self, shell, stdin_tty=True, stdout_tty=True, env=None):
        import fcntl
        import struct
        import termios
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        environment = dict(env or os.environ)
        environment.setdefault("TERM", "xterm")
        self.input_pipe = self.output_pipe = None
        stdin, stdout = slave, slave
        if not stdin_tty:
            read_end, self.input_pipe = os.pipe()
            stdin = read_end
        if not stdout_tty:
            self.output_pipe, write_end = os.pipe()
            stdout = write_end
        self.process = subprocess.Popen([shell], stdin=stdin, stdout=stdout, stderr=slave, env=environment,
                                        start_new_session=True)
        for fd in {slave, stdin, stdout}:
            os.close(fd)
        self.output = self.output_pipe if self.output_pipe is not None else self.master
        self.seen = b""

    def type(self, keys):
        if self.input_pipe is None and self.output_pipe is None:
            self.wait_for_line_editing()
        os.write(self.input_pipe if self.input_pipe is not None else self.master, keys)

    def type_reading(self, keys):
        """Types many keys while reading what the shell echoes, as a terminal
        does: written all at once, both sides would wait for the other."""
        self.wait_for_line_editing()
        deadline = time.monotonic() + PATIENCE
        while keys:
            if time.monotonic() > deadline:
                raise AssertionError(f"typing timed out with {len(keys)} keys left")
            ready_in, ready_out, _ = select.select([self.output], [self.master], [], PATIENCE)
            if ready_in:
                self.seen += os.read(self.output, 65536)
            if ready_out:
                keys = keys[os.write(self.master, keys[:4096]):]

    def wait_for_line_editing(self):
        """Waits until the shell reads the terminal key by key, as a person
        waits for the prompt. Between two lines the terminal is back in its
        line mode, where a Ctrl-D is the terminal's own end of file: once the
        line editor switches to reading keys, that Ctrl-D is gone."""
        import termios
        deadline = time.monotonic() + PATIENCE
        while termios.tcgetattr(self.master)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                raise AssertionError(f"the shell never began to edit a line; read so far: {self.seen!r}")
            time.sleep(0.01)

    def expect(self, text):
        """Waits for text in what was written since the last expect; returns
        what came before it, and keeps what follows for the next."""
        self.seen = read_for(self.output, lambda seen: text in seen, self.seen)
        before, _, self.seen = self.seen.partition(text)
        return before

    def rest(self):
        """Everything written until the shell closes its output."""
        while True:
            ready, _, _ = select.select([self.output], [], [], PATIENCE)
            if not ready:
                raise AssertionError(f"output did not end; read so far: {self.seen!r}")
            try:
                data = os.read(self.output, 65536)
            except OSError:
                data = b""
            if not data:
                return self.seen
            self.seen += data

    def close_input(self):
        os.close(self.input_pipe)
        self.input_pipe = None

    def wait(self):
        try:
            return self.process.wait(timeout=PATIENCE)
        finally:
            for fd in (self.master, self.input_pipe, self.output_pipe):
                if fd is not None:
                    try:
                        os.close(fd)
                    except OSError:
                        pass
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
