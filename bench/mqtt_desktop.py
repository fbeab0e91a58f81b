#!/usr/bin/python3
"""The desktop console served on MQTT and flooded: a click on the Kitchen's
fan widget to its dialog painted (input-to-paint's dialog-open, read back
from the X server), with no flood and while 100,000 statements arrive on a
broker of its own (bench/run.py runs this on its Xvfb and makes rows of what
it prints).

Usage: mqtt_desktop.py HOUSE_CONSOLE BENCH_BIN RUNS   (DISPLAY set)
"""
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "bridge"))
import broker as mq  # noqa: E402

BASE = "house-console"


def clicks(console, bench_bin, runs, broker, flood):
    listener = broker.client([f"{BASE}/availability"])
    env = dict(os.environ, INPUT_TO_PAINT_ONLY="dialog-open")
    driver = subprocess.Popen([os.path.join(bench_bin, "input-to-paint"), console, str(runs), "--mqtt", broker.url],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    pusher = None
    answered = [0]
    if flood:
        mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online", 30)
        log = broker.client([f"{BASE}/log"])
        sender = broker.client([f"{BASE}/none"])

        def push():
            for i in range(100_000):
                sender.client.publish(f"{BASE}/statement", f"volume pool music {i % 101}", qos=0)
        pusher = threading.Thread(target=push, daemon=True)
        pusher.start()
    out, err = driver.communicate(timeout=600)
    if driver.returncode != 0:
        raise RuntimeError(f"input-to-paint: {err.strip()[:200]}")
    if flood:
        answered[0] = len(log.on(f"{BASE}/log")) // 2
        log.close()
        sender.close()
    listener.close()
    for line in out.splitlines():
        name, median_ms, *_ = line.split()
        if name == "dialog-open":
            return float(median_ms), answered[0]
    raise RuntimeError("no dialog-open samples")


def main():
    console, bench_bin, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with mq.Broker(nodelay=True) as broker:
        quiet, _ = clicks(console, bench_bin, runs, broker, False)
        busy, answered = clicks(console, bench_bin, runs, broker, True)
    print(f"desktop_click_quiet_ms {quiet:.1f}")
    print(f"desktop_click_flood_ms {busy:.1f}")
    print(f"desktop_flood_answered {answered}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
