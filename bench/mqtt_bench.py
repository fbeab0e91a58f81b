#!/usr/bin/python3
"""The house on MQTT, side by side with the broker alone (bench/run.py runs
this and makes rows of what it prints).

  round trip: mosquitto_pub of a fan's speed set -> its state message read by
              a mosquitto_sub, against mosquitto_pub -> mosquitto_sub of a
              plain message through the same broker; medians, interleaved
  burst:      10,000 statements published at once; every answer on the log
              topic in order; house-shell's resident memory before and after,
              each read once the shell has settled

Runs under Debian's python3 (python3-paho-mqtt). Prints 'name value' lines.
Usage: mqtt_bench.py HOUSE_SHELL
"""
import os
import queue
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "bridge"))
import broker as mq  # noqa: E402

BASE = "house-console"
SAMPLES = 31
BURST = 10_000


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def settle(pid, quiet=0.5, timeout=60):
    """Waits until the shell has used no CPU to speak of for `quiet` seconds;
    returns how long that took. The last log line reaching the listener is
    not the end of a burst for the shell: the broker's acknowledgements of
    its own publications are still coming in, each one freeing a message,
    and memory read before they are all in is memory in flight."""
    start = time.monotonic()
    last = cpu_ticks(pid)
    while time.monotonic() - start < timeout:
        time.sleep(quiet)
        now = cpu_ticks(pid)
        if now - last <= 1:
            break
        last = now
    return time.monotonic() - start


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    shell_program = sys.argv[1]
    with mq.Broker(nodelay=True) as broker:
        listener = broker.client([f"{BASE}/availability", f"{BASE}/log"])
        shell = mq.ServedShell(shell_program, broker)
        mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online")
        state_topic = f"{BASE}/kitchen/fan/state"
        sub = subprocess.Popen(["mosquitto_sub", "-h", "127.0.0.1", "-p", str(broker.port), "-v", "-t",
                                "bench/echo", "-t", state_topic], stdout=subprocess.PIPE, text=True)
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(line.rstrip("\n")) for line in sub.stdout], daemon=True).start()
        time.sleep(0.5)
        while not lines.empty():
            lines.get()

        def timed(topic, payload, wanted):
            start = time.perf_counter()
            subprocess.run(["mosquitto_pub", "-h", "127.0.0.1", "-p", str(broker.port), "-q", "1", "-t", topic,
                            "-m", payload], check=True)
            while True:
                line = lines.get(timeout=10)
                if wanted(line):
                    return time.perf_counter() - start

        house, plain = [], []
        for i in range(SAMPLES):
            plain.append(timed("bench/echo", str(i), lambda line, i=i: line == f"bench/echo {i}"))
            speed = 1 + i % 2
            house.append(timed(f"{BASE}/kitchen/fan/speed/set", str(speed),
                               lambda line, s=speed: line.startswith(state_topic) and f'"speed":{s}' in line))
        print(f"roundtrip_house_ms {median(house) * 1e3:.2f}")
        print(f"roundtrip_broker_ms {median(plain) * 1e3:.2f}")
        sub.terminate()

        # A first burst brings the log to its bound and the allocator to the
        # working set of a burst (the acknowledgements of 30,000 messages in
        # flight); the next one shows whether anything grows beyond it.
        def burst(count):
            listener.clear()
            start = time.perf_counter()
            for i in range(count):
                listener.client.publish(f"{BASE}/statement", f"volume pool music {i % 101}", qos=1)
            mq.wait_for(lambda: len(listener.on(f"{BASE}/log")) >= 2 * count, timeout=300, step=0.05)
            elapsed = time.perf_counter() - start
            got = [p.decode() for p in listener.on(f"{BASE}/log")]
            in_order = 0
            for i in range(count):
                if got[2 * i:2 * i + 2] == [f"User command: volume pool music {i % 101}",
                                             f"Volume set to {i % 101}."]:
                    in_order += 1
            return elapsed, in_order, len(got)

        pid = shell.process.pid
        burst(1000)
        settle(pid)
        start_rss = rss_kib(pid)
        burst(BURST)
        settle(pid)
        before = rss_kib(pid)
        elapsed, in_order, received = burst(BURST)
        settling = settle(pid)
        after = rss_kib(pid)
        print(f"burst_rss_first_kib {start_rss}")
        print(f"burst_statements {BURST}")
        print(f"burst_answered_in_order {in_order}")
        print(f"burst_log_lines {received}")
        print(f"burst_seconds {elapsed:.2f}")
        print(f"burst_settle_seconds {settling:.2f}")
        print(f"burst_rss_before_kib {before}")
        print(f"burst_rss_after_kib {after}")
        listener.close()
        shell.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
