#!/usr/bin/python3
"""The stand-in house's costs (bench/run.py runs this and makes rows of what
it prints):

  state burst: a burst of 10,000 statements that change the house, with
               --state FILE and without, interleaved runs: published to the
               served shell (the time to the last answer on the log topic),
               and piped into house-shell (its whole run, start-up, the
               state's load and the save at its end included)
  clock 100:   house-shell --mqtt --clock-rate 100 on a broker of its own
               with every fan and computer on: the share of one core it
               takes over a few seconds, read from /proc

Prints 'name value' lines. Usage: stand_in_bench.py HOUSE_SHELL WORK_DIR
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "bridge"))

BURST = 10_000
RUNS = 15
CPU_SECONDS = 5.0


def burst(shell, work):
    lines = []
    for i in range(BURST):
        lines.append(("on kitchen fan", "off kitchen fan", f"volume pool music {i % 101}",
                      f"set office heat {60 + i % 20}")[i % 4])
    script = os.path.join(work, "state-burst.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    state = os.path.join(work, "state-burst.json")
    times = {"with": [], "without": []}
    for _ in range(RUNS):
        for kind in ("without", "with"):
            if os.path.exists(state):
                os.remove(state)
            subprocess.run([shell, "--state", state], stdin=subprocess.DEVNULL, check=True)  # the file exists
            args = [shell, "--state", state] if kind == "with" else [shell]
            with open(script) as stdin:
                start = time.perf_counter()
                subprocess.run(args, stdin=stdin, stdout=subprocess.DEVNULL, check=True)
                times[kind].append(time.perf_counter() - start)
    print(f"state-burst-with {statistics.median(times['with']) * 1000:.2f}")
    print(f"state-burst-without {statistics.median(times['without']) * 1000:.2f}")


SERVED_RUNS = 5


def served_burst(shell, work):
    import broker as mq
    state = os.path.join(work, "served-state.json")
    times = {"with": [], "without": []}
    with mq.Broker(nodelay=True) as broker:
        for _ in range(SERVED_RUNS):
            for kind in ("without", "with"):
                if os.path.exists(state):
                    os.remove(state)
                listener = broker.client(["house-console/availability", "house-console/log"])
                served = mq.ServedShell(shell, broker, *(["--state", state] if kind == "with" else []))
                try:
                    mq.wait_for(lambda: listener.last("house-console/availability") == b"online")
                    time.sleep(0.2)
                    listener.clear()
                    start = time.perf_counter()
                    for i in range(BURST):
                        listener.client.publish("house-console/statement", f"volume pool music {i % 101}", qos=1)
                    mq.wait_for(lambda: len(listener.on("house-console/log")) >= 2 * BURST, timeout=300, step=0.01)
                    times[kind].append(time.perf_counter() - start)
                finally:
                    served.stop()
                    listener.close()
    print(f"served-burst-with {statistics.median(times['with']) * 1000:.1f}")
    print(f"served-burst-without {statistics.median(times['without']) * 1000:.1f}")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def clock_cpu(shell):
    try:
        import broker as mq
    except ImportError:
        print("clock-cpu n/a")
        return
    with mq.Broker() as broker:
        listener = broker.client([f"house-console/availability"])
        served = mq.ServedShell(shell, broker, "--clock-rate", "100")
        try:
            mq.wait_for(lambda: listener.last("house-console/availability") == b"online")
            served.send("on all fan")
            served.send("on all computer")
            time.sleep(1.0)
            hz = os.sysconf("SC_CLK_TCK")
            before, start = cpu_ticks(served.process.pid), time.monotonic()
            time.sleep(CPU_SECONDS)
            used = (cpu_ticks(served.process.pid) - before) / hz
            print(f"clock-cpu {100 * used / (time.monotonic() - start):.2f}")
        finally:
            served.stop()
            listener.close()


def main():
    shell, work = sys.argv[1], sys.argv[2]
    burst(shell, work)
    try:
        served_burst(shell, work)
    except ImportError:
        print("served-burst-with n/a")
    clock_cpu(shell)


if __name__ == "__main__":
    main()
