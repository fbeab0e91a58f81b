"""house-console --mqtt on a virtual X display of its own: the window shows at
once while the broker takes the connection and never answers it, and a
login the broker refuses at the first attempt still ends the program with
its one line and status 1 (the window, already shown, closes with it).

Usage: desktop_connects_behind.py HOUSE_CONSOLE   (exit 77: no Xvfb)"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import broker as mq

CONSOLE = sys.argv.pop(1)
TITLE = "Console and Command Based Interface"
SKIP = 77


class Display:
    def __init__(self):
        for n in range(120, 220):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                break
        self.name = f":{n}"
        self.process = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not mq.wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{n}"), 10):
            raise RuntimeError("Xvfb did not start")

    def window_shown(self):
        done = subprocess.run(["xwininfo", "-root", "-tree", "-display", self.name], capture_output=True, text=True)
        return f'"{TITLE}"' in done.stdout

    def close(self):
        self.process.terminate()
        self.process.wait(10)


class ConnectsBehind(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = Display()
        cls.runtime = tempfile.mkdtemp(prefix="house-runtime-")
        os.chmod(cls.runtime, 0o700)
        cls.env = dict(os.environ, DISPLAY=cls.display.name, XDG_RUNTIME_DIR=cls.runtime)
        cls.env.pop("QT_QPA_PLATFORM", None)

    @classmethod
    def tearDownClass(cls):
        cls.display.close()
        shutil.rmtree(cls.runtime, ignore_errors=True)

    def test_the_window_shows_while_a_silent_broker_holds_the_connection(self):
        with socket.socket() as silent:
            silent.bind(("127.0.0.1", 0))
            silent.listen(1)
            silent.settimeout(10)
            console = subprocess.Popen([CONSOLE, "--mqtt", f"mqtt://127.0.0.1:{silent.getsockname()[1]}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=self.env)
            try:
                taken, _ = silent.accept()
                with taken:
                    # The broker never answers: the window must not wait for it.
                    self.assertTrue(mq.wait_for(self.display.window_shown, 8), "no window while connecting")
                    self.assertIsNone(console.poll())
            finally:
                console.terminate()
                _, err = console.communicate(timeout=10)
            self.assertNotIn("connected", err)

    def test_a_login_refused_at_the_first_attempt_is_status_1_with_its_line(self):
        with mq.Broker(users={"house": "right"}) as broker:
            done = subprocess.run([CONSOLE, "--mqtt", f"mqtt://house@127.0.0.1:{broker.port}"], capture_output=True,
                                  text=True, env=dict(self.env, HOUSE_MQTT_PASSWORD="wrong"), timeout=30)
            self.assertEqual(done.returncode, 1, done.stderr)
            lines = [line for line in done.stderr.splitlines() if "MQTT" in line]
            self.assertEqual(lines, [f"house-console: MQTT: 127.0.0.1:{broker.port} refused the login "
                                     f"(Connection Refused: not authorised.)"])


if __name__ == "__main__":
    if shutil.which("Xvfb") is None or shutil.which("xwininfo") is None:
        print("SKIP: Xvfb or xwininfo missing")
        sys.exit(SKIP)
    unittest.main()
