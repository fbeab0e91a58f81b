#!/usr/bin/python3
"""The house on MQTT, side by side with a minimal libmosquitto echo client
with the library's default options (bench/mqtt/EchoClient.cpp), through one
broker of its own with unlimited queues and set_tcp_nodelay (bench/run.py
runs this and makes rows of what it prints).

  round trip: mosquitto_pub of a fan's speed set -> its state message read by
              a mosquitto_sub, against mosquitto_pub -> echo -> mosquitto_sub;
              medians, interleaved
  bursts:     10,000 and 100,000 statements at QoS 0 and QoS 1, published by
              mqtt-burst, timed to the last answer on the log topic, against
              the same burst through the echo; runs interleaved; every answer
              checked in order; the house's CPU in the second that begins 1 s
              after its last answer; its peak RSS
  memory:     house-shell's resident memory before and after a burst of
              10,000, each read once the shell has settled
  SIGTERM:    sent during a flood of 100,000: until "offline" reaches a
              subscriber, and until the shell has ended
  re-announce: 300 messages "online" on homeassistant/status: discovery
              messages that follow, counted in announcements
  many:       100 served houses, each its own --mqtt-topic: until every one is
              online; RSS and CPU of each at idle

Runs under Debian's python3 (python3-paho-mqtt). Prints 'name value' lines.
Usage: mqtt_bench.py HOUSE_SHELL BENCH_BIN   (BENCH_MQTT_RUNS=1 for a quick pass)
"""
import os
import queue
import signal
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "bridge"))
import broker as mq  # noqa: E402
import house  # noqa: E402

BASE = "house-console"
SAMPLES = 31
RUNS = int(os.environ.get("BENCH_MQTT_RUNS", "3"))
MEMORY_BURST = 10_000
MANY = 100


def rss_kib(pid, field="VmRSS:"):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field):
                return int(line.split()[1])
    return 0


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def cpu_ns(pid):
    """Time on a processor, to the nanosecond (the scheduler's own count)."""
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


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
    return statistics.median(values) if values else float("nan")


def burst(bench_bin, port, topic_in, topic_out, count, qos, kind):
    done = subprocess.run([os.path.join(bench_bin, "mqtt-burst"), str(port), topic_in, topic_out, str(count),
                           str(qos), kind], capture_output=True, text=True, timeout=400, check=True)
    values = {}
    for line in done.stdout.splitlines():
        name, value = line.split()
        values[name] = float(value)
    return values


def served(shell, broker, *extra):
    process = mq.ServedShell(shell, broker, *extra)
    return process


def round_trips(shell_program, bench_bin, broker):
    listener = broker.client([f"{BASE}/availability"])
    shell = served(shell_program, broker)
    mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online")
    listener.close()
    echo = subprocess.Popen([os.path.join(bench_bin, "mqtt-echo"), str(broker.port), "bench/in", "bench/out"],
                            stdout=subprocess.PIPE, text=True)
    echo.stdout.readline()  # "ready"
    # The round trip's floor has TCP_NODELAY, as the house has.
    quick = subprocess.Popen([os.path.join(bench_bin, "mqtt-echo"), str(broker.port), "bench/ping", "bench/pong",
                              "nodelay"], stdout=subprocess.PIPE, text=True)
    quick.stdout.readline()
    state_topic = f"{BASE}/kitchen/fan/state"
    sub = subprocess.Popen(["mosquitto_sub", "-h", "127.0.0.1", "-p", str(broker.port), "-v", "-t",
                            "bench/pong", "-t", state_topic], stdout=subprocess.PIPE, text=True)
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

    house_times, echo_times = [], []
    for i in range(SAMPLES):
        echo_times.append(timed("bench/ping", str(i), lambda line, i=i: line == f"bench/pong {i}"))
        speed = 1 + i % 2
        house_times.append(timed(f"{BASE}/kitchen/fan/speed/set", str(speed),
                                 lambda line, s=speed: line.startswith(state_topic) and f'"speed":{s}' in line))
    print(f"roundtrip_house_ms {median(house_times) * 1e3:.2f}")
    print(f"roundtrip_echo_ms {median(echo_times) * 1e3:.2f}")
    sub.terminate()
    quick.terminate()
    quick.wait()
    return shell, echo


def bursts(shell, bench_bin, broker):
    pid = shell.process.pid
    for count in (10_000, 100_000):
        for qos in (0, 1):
            house_s, echo_s, in_order, idle = [], [], [], []
            for _ in range(RUNS):
                e = burst(bench_bin, broker.port, "bench/in", "bench/out", count, qos, "echo")
                echo_s.append(e["seconds"])
                h = burst(bench_bin, broker.port, f"{BASE}/statement", f"{BASE}/log", count, qos, "house")
                house_s.append(h["seconds"])
                in_order.append(int(h["in_order"]) if h["received"] == h["wanted"] else -1)
                # The second that begins 1 s after the last answer.
                time.sleep(max(0.0, h["last_monotonic"] + 1 - time.monotonic()))
                before, start = cpu_ns(pid), time.monotonic()
                time.sleep(1)
                idle.append((cpu_ns(pid) - before) / ((time.monotonic() - start) * 1e9) * 100)
            name = f"burst_{count}_qos{qos}"
            print(f"{name}_house_s {median(house_s):.3f}")
            print(f"{name}_echo_s {median(echo_s):.3f}")
            print(f"{name}_in_order {min(in_order)}")
            print(f"{name}_statements {count}")
            print(f"{name}_after_cpu_percent {max(idle):.2f}")
    print(f"burst_peak_rss_kib {rss_kib(pid, 'VmHWM:')}")


def memory(shell, bench_bin, broker):
    """RSS before and after a burst once the allocator has the working set
    of one (a first burst brings the log to its bound)."""
    pid = shell.process.pid
    burst(bench_bin, broker.port, f"{BASE}/statement", f"{BASE}/log", 1000, 1, "house")
    settle(pid)
    first = rss_kib(pid)
    burst(bench_bin, broker.port, f"{BASE}/statement", f"{BASE}/log", MEMORY_BURST, 1, "house")
    settle(pid)
    before = rss_kib(pid)
    result = burst(bench_bin, broker.port, f"{BASE}/statement", f"{BASE}/log", MEMORY_BURST, 1, "house")
    settle(pid)
    after = rss_kib(pid)
    print(f"burst_rss_first_kib {first}")
    print(f"burst_rss_before_kib {before}")
    print(f"burst_rss_after_kib {after}")
    print(f"memory_burst_in_order {int(result['in_order'])}")
    print(f"memory_burst_statements {MEMORY_BURST}")


def sigterm(shell_program, bench_bin, broker):
    offline, ended = [], []
    for _ in range(RUNS):
        listener = broker.client([f"{BASE}/availability"])
        shell = served(shell_program, broker)
        mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"online")
        flood = subprocess.Popen([os.path.join(bench_bin, "mqtt-burst"), str(broker.port), f"{BASE}/statement",
                                  f"{BASE}/log", "100000", "1", "house"], stdout=subprocess.DEVNULL)
        time.sleep(1.0)  # well inside the flood
        listener.clear()
        sent = time.monotonic()
        shell.process.send_signal(signal.SIGTERM)
        mq.wait_for(lambda: listener.last(f"{BASE}/availability") == b"offline", 120, 0.001)
        got = listener.first_time(f"{BASE}/availability", b"offline")
        offline.append((got - sent) * 1e3 if got else float("inf"))
        shell.process.wait(300)
        ended.append((time.monotonic() - sent) * 1e3)
        flood.kill()
        flood.wait()
        listener.close()
    print(f"sigterm_offline_ms {median(offline):.1f}")
    print(f"sigterm_ended_ms {median(ended):.1f}")


def reannounce(shell, broker):
    configs = broker.client(["homeassistant/+/+/+/config"])
    mq.wait_for(lambda: len(configs.taken()) >= len(house.expected_entities()))
    time.sleep(0.5)
    configs.clear()
    sender = broker.client([f"{BASE}/none"])
    for _ in range(300):
        sender.client.publish("homeassistant/status", b"online", qos=1)
    time.sleep(1)
    mq.wait_for(lambda: False, 3)  # what answers the last of them
    count = len(configs.taken())
    print(f"reannounce_messages {count}")
    print(f"reannounce_count {count / len(house.expected_entities()):.2f}")
    sender.close()
    configs.close()


def many(shell_program, broker):
    listener = broker.client(["+/availability"])
    start = time.monotonic()
    shells = [served(shell_program, broker, "--mqtt-topic", f"house{n}") for n in range(MANY)]
    mq.wait_for(lambda: sum(1 for t, p, _ in listener.taken() if p == b"online") >= MANY, 60, 0.005)
    online = [w for (t, p, _), w in zip(listener.taken(), listener.times) if p == b"online"]
    print(f"many_online_s {(max(online) - start) if len(online) >= MANY else float('inf'):.2f}")
    print(f"many_online_count {len(online)}")
    time.sleep(3)  # idle: the discovery and the states have gone out
    pids = [s.process.pid for s in shells]
    before, begun = [cpu_ns(p) for p in pids], time.monotonic()
    time.sleep(5)
    elapsed = time.monotonic() - begun
    cpu = [(cpu_ns(p) - b) / (elapsed * 1e9) * 100 for p, b in zip(pids, before)]
    rss = [rss_kib(p) for p in pids]
    print(f"many_rss_kib {median(rss):.0f}")
    print(f"many_rss_max_kib {max(rss)}")
    print(f"many_cpu_percent {median(cpu):.3f}")
    print(f"many_cpu_max_percent {max(cpu):.3f}")
    for s in shells:
        s.process.send_signal(signal.SIGTERM)
    for s in shells:
        s.process.wait(30)
    listener.close()


def main():
    shell_program, bench_bin = sys.argv[1], sys.argv[2]
    # BENCH_MQTT_ONLY=sigterm,many: those parts alone (for a slow build).
    only = set(filter(None, os.environ.get("BENCH_MQTT_ONLY", "").split(",")))
    wanted = lambda part: not only or part in only
    with mq.Broker(nodelay=True) as broker:
        if wanted("bursts"):
            shell, echo = round_trips(shell_program, bench_bin, broker)
            bursts(shell, bench_bin, broker)
            shell.stop(timeout=300)
            echo.terminate()
            echo.wait()
        if wanted("memory"):
            shell = served(shell_program, broker)
            time.sleep(1)
            memory(shell, bench_bin, broker)
            reannounce(shell, broker)
            shell.stop(timeout=300)
        if wanted("sigterm"):
            sigterm(shell_program, bench_bin, broker)
        if wanted("many"):
            many(shell_program, broker)
    return 0


if __name__ == "__main__":
    sys.exit(main())
