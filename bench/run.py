#!/usr/bin/env python3
"""Runs the side-by-side benchmarks of a Release build and prints one table.

Usage: bench/run.py BUILD_DIR  (bench/run.sh builds first, then calls this)

Every figure is a median of runs made in this one invocation, and every
comparison is a ratio of two figures measured here, side by side: the
machines are shared and noisy, so absolute numbers from another run say
little. Nothing here passes or fails; the goal column only says how a figure
compares with what we aim for.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SHELL_LINES = 200_000
SHELL_RUNS = 5
LONG_LINE_RUNS = 3
START_RUNS = 11
CALLGRIND_SMALL, CALLGRIND_LARGE = 10_000, 20_000
LAUNCH_PAUSE = 0.25  # seconds before each start-up
PAINT_RUNS = 21  # input-to-paint samples of each action
BUSY_RUNS = 3
FUZZ_RUNS, FUZZ_SECONDS = 3, 15  # house_fuzz on the committed corpus, one worker


def log(message):
    print(f"[bench] {message}", file=sys.stderr, flush=True)


def median(values):
    return statistics.median(values) if values else float("nan")


class Output(dict):
    """The 'name value...' lines a bench program prints: the first value of
    each name (a list where the line holds more), and every line by name."""

    def __init__(self, text):
        super().__init__()
        self.lines = {}
        for line in text.splitlines():
            parts = line.split()
            if len(parts) >= 2:
                self.setdefault(parts[0], parts[1:] if len(parts) > 2 else parts[1])
                self.lines.setdefault(parts[0], []).append(" ".join(parts[1:]))

    def every(self, name):
        return self.lines.get(name, [])


class Bench:
    def __init__(self, build):
        self.build = Path(build).resolve()
        self.bin = self.build / "bench"
        self.work = self.build / "bench-work"
        self.work.mkdir(exist_ok=True)
        runtime = self.work / "runtime"
        runtime.mkdir(exist_ok=True)
        runtime.chmod(0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=str(runtime))
        self.env.pop("QT_QPA_PLATFORM", None)
        self.rows = []      # (measure, value, against, ratio, goal, verdict)
        self.notes = []
        self.xvfb = None
        self.display = None

    # -- the table -------------------------------------------------------
    def row(self, measure, value, against="", ratio=None, goal="", verdict=""):
        self.rows.append((measure, value, against, "" if ratio is None else f"{ratio:.2f}", goal, verdict))

    def table(self):
        header = ("measure", "value", "against", "ratio", "goal", "")
        rows = [header] + self.rows
        widths = [max(len(r[i]) for r in rows) for i in range(len(header))]
        lines = []
        title = "House Console benchmarks: medians and ratios of one run (Release, %s)" % self.build.name
        lines.append(title)
        lines.append("=" * len(title))
        for n, r in enumerate(rows):
            lines.append("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(r)).rstrip())
            if n == 0:
                lines.append("  ".join("-" * w for w in widths))
        if self.notes:
            lines.append("")
            lines.extend(self.notes)
        return "\n".join(lines) + "\n"

    # -- 1. the interpreter ---------------------------------------------
    def interpreter(self):
        log("interpreter: house_bench ProcessCommand, 5 repetitions")
        out = self.work / "process-command.json"
        _quiet([str(self.bin / "house_bench"), "--benchmark_filter=^ProcessCommand(Mix|After)",
                "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                f"--benchmark_out={out}", "--benchmark_out_format=json"], self.env)
        medians = {}
        for b in json.loads(out.read_text())["benchmarks"]:
            if b.get("aggregate_name") == "median":
                medians[b["run_name"]] = b
        mix = medians.get("ProcessCommandMix")
        if mix:
            rate = mix["items_per_second"]
            self.row("interpreter: statements/s, ProcessCommandMix", f"{rate:,.0f}/s",
                     f"{1e9 / rate:,.0f} ns/statement")
        after = {n.split("/")[1]: b for n, b in medians.items() if n.startswith("ProcessCommandAfter/")}
        if "1000" in after and "1000000" in after:
            small, large = (after[k]["real_time"] * _ns(after[k]["time_unit"]) for k in ("1000", "1000000"))
            self.row("interpreter: ns/statement after 1e6 | after 1e3", f"{large:.0f} ns", f"{small:.0f} ns",
                     large / small, "~1 (flat)", "met" if large / small < 1.1 else "MISSED")

        if not shutil.which("valgrind"):
            self.row("interpreter: instructions/statement", "n/a", "valgrind not installed")
            return
        log("interpreter: callgrind on house-statement-driver")
        counts = {}
        for n in (CALLGRIND_SMALL, CALLGRIND_LARGE):
            profile = self.work / f"callgrind.{n}.out"
            _quiet(["valgrind", "--tool=callgrind", f"--callgrind-out-file={profile}",
                    str(self.bin / "house-statement-driver"), str(n)], self.env)
            counts[n] = _callgrind_total(profile)
        per = (counts[CALLGRIND_LARGE] - counts[CALLGRIND_SMALL]) / (CALLGRIND_LARGE - CALLGRIND_SMALL)
        self.row("interpreter: instructions/statement (callgrind)", f"{per:,.0f}",
                 f"({CALLGRIND_LARGE // 1000}k - {CALLGRIND_SMALL // 1000}k statements) / {(CALLGRIND_LARGE - CALLGRIND_SMALL) // 1000}k")

    # -- 1b. one long line ------------------------------------------------
    def long_line(self):
        cases = [("NumberWords", "'1 1 1 ...'"), ("OneWord", "one unknown word"),
                 ("OneNumberWord", "one number word"), ("ConflictingWords", "'on on on ...'")]
        log(f"long line: peak RSS of one 64 MiB line, {LONG_LINE_RUNS} runs of each case, one process each")
        for case, described in cases:
            peaks, times, line = [], [], None
            for _ in range(LONG_LINE_RUNS):
                out = self.work / f"long-line-{case}.json"
                argv = [str(self.bin / "house_bench"), f"--benchmark_filter=^LongLine64MiB/{case}/",
                        f"--benchmark_out={out}", "--benchmark_out_format=json"]
                process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=self.env)
                _, status, usage = os.wait4(process.pid, 0)
                process.returncode = os.waitstatus_to_exitcode(status)
                if process.returncode != 0:
                    sys.stderr.write(process.stderr.read().decode(errors="replace"))
                    raise RuntimeError(f"house_bench exited with {process.returncode}")
                process.stderr.close()
                peaks.append(usage.ru_maxrss * 1024)  # KiB on Linux
                bench = json.loads(out.read_text())["benchmarks"][0]
                times.append(bench["real_time"] * _ns(bench["time_unit"]) / 1e6)
                line = bench["line_bytes"]
            peak = median(peaks)
            self.row(f"long line: peak RSS, 64 MiB of {described} | the line", f"{peak / 2**20:.0f} MiB",
                     f"{line / 2**20:.0f} MiB", peak / line, "<= 4.00", "met" if peak <= 4 * line else "MISSED")
            self.row(f"  its submission ({case})", f"{median(times):.0f} ms")

    # -- 1c. one long line at house-shell itself -----------------------------
    def shell_long_line(self):
        log(f"long line at house-shell: peak RSS of one 64 MiB line of '1 1 1 ...', {LONG_LINE_RUNS} runs")
        words = (64 * 2**20 - 1) // 2  # the line of LongLine64MiB/NumberWords: "1 " times words, then "1"
        script = self.work / "shell-long-line.txt"
        with script.open("wb") as f:
            f.write(b"1 " * words + b"1\n")
        line = 2 * words + 1
        shell = self.build / "src" / "shell" / "house-shell"
        peaks = []
        for _ in range(LONG_LINE_RUNS):
            # The peak is read from the running shell (VmHWM): a child's
            # ru_maxrss on Linux also holds the high-water mark of the Python
            # process it was forked from.
            process = subprocess.Popen([str(shell)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, env=self.env)
            with script.open("rb") as f:
                while chunk := f.read(1 << 20):
                    process.stdin.write(chunk)
            process.stdin.write(b"show pool music\n")
            process.stdin.flush()
            while b"Music at Pool" not in process.stdout.readline():
                if process.poll() is not None:
                    raise RuntimeError("house-shell ended before answering")
            with open(f"/proc/{process.pid}/status") as status_file:
                peak_kib = next(int(row.split()[1]) for row in status_file if row.startswith("VmHWM:"))
            process.stdin.close()
            process.stdout.read()
            if process.wait() != 0:
                raise RuntimeError(f"house-shell exited with {process.returncode}")
            peaks.append(peak_kib * 1024)
        script.unlink()
        peak = median(peaks)
        self.row("long line: house-shell peak RSS, 64 MiB of '1 1 1 ...' | the line", f"{peak / 2**20:.0f} MiB",
                 f"{line / 2**20:.0f} MiB", peak / line, "<= 3.00", "met" if peak <= 3 * line else "MISSED")

    # -- 2. the shell ----------------------------------------------------
    def shell(self):
        log(f"shell: house-shell on {SHELL_LINES:,} lines, {SHELL_RUNS} runs, against its floor and cat, and with --json")
        script = self.work / "shell-script.txt"
        with script.open("w") as f:
            subprocess.run([str(self.bin / "house-statement-driver"), "--script", str(SHELL_LINES)],
                           check=True, stdout=f, env=self.env)
        shell = self.build / "src" / "shell" / "house-shell"
        floor = self.bin / "house-shell-floor"
        out, copy, answers = self.work / "shell-out.txt", self.work / "shell-out-copy.txt", self.work / "answers.txt"
        # The floor writes what the shell wrote: a first run of the shell gives it.
        _timed([str(shell)], script, answers, self.env)
        json_out = self.work / "shell-out.jsonl"
        shell_times, floor_times, cat_times, json_times, plain_times = [], [], [], [], []
        for _ in range(SHELL_RUNS):
            shell_times.append(_timed([str(shell)], script, out, self.env))
            json_times.append(_timed([str(shell), "--json"], script, json_out, self.env))
            floor_times.append(_timed([str(floor), str(answers)], script, copy, self.env))
            if copy.read_bytes() != out.read_bytes():
                raise RuntimeError("house-shell-floor did not write what house-shell wrote")
            plain_times.append(_timed([str(floor), "--plain", str(answers)], script, copy, self.env))
            if copy.read_bytes() != out.read_bytes():
                raise RuntimeError("house-shell-floor --plain did not write what house-shell wrote")
            cat_times.append(_timed(["cat", str(out)], None, copy, self.env))
        size = out.stat().st_size
        s, f, c, p = median(shell_times), median(floor_times), median(cat_times), median(plain_times)
        # The floor runs the shell's own line reader and output buffer: what
        # is left between them is the interpreter's.
        self.row(f"shell: house-shell < {SHELL_LINES // 1000}k lines | its reader and buffer alone (the interpreter)",
                 f"{s * 1e3:.1f} ms", f"{f * 1e3:.2f} ms", s / f, "<= 4", "met" if s / f <= 4 else "MISSED")
        self.row("  | plain reads and writes of the same bytes (the whole shell)", f"{s * 1e3:.1f} ms",
                 f"{p * 1e3:.2f} ms", s / p)
        # cat's time is mostly its own start-up: this ratio measures the output's size, not the shell.
        self.row(f"shell: house-shell | cat of its output", f"{s * 1e3:.1f} ms",
                 f"{c * 1e3:.2f} ms ({size / 1e6:.1f} MB)", s / c)
        self.row("shell: lines/s through house-shell", f"{SHELL_LINES / s:,.0f}/s")
        j = median(json_times)
        self.row(f"shell: house-shell --json < {SHELL_LINES // 1000}k lines | without --json", f"{j * 1e3:.1f} ms",
                 f"{s * 1e3:.1f} ms ({json_out.stat().st_size / 1e6:.1f} MB | {size / 1e6:.1f} MB)", j / s,
                 "<= 1.2", "met" if j / s <= 1.2 else "MISSED")

    # -- 2b. the house on MQTT ---------------------------------------------
    def stand_in(self):
        log("stand-in house: a burst with --state and without; house_bench's save; --clock-rate 100 served")
        python = shutil.which("python3", path="/usr/bin") or sys.executable
        done = subprocess.run([python, str(Path(__file__).with_name("stand_in_bench.py")),
                               str(self.build / "src" / "shell" / "house-shell"), str(self.work)],
                              capture_output=True, text=True, env=self.env)
        if done.returncode != 0:
            raise RuntimeError(f"stand_in_bench.py exited with {done.returncode}: {done.stderr[-200:]}")
        out = Output(done.stdout)
        if out.get("served-burst-with", "n/a") == "n/a":
            self.row("--state: 10,000-statement burst over MQTT", "n/a", "no paho or mosquitto")
        else:
            with_state, without = float(out["served-burst-with"]), float(out["served-burst-without"])
            ratio = with_state / without
            self.row("--state: 10,000-statement burst over MQTT with | without", f"{with_state:.0f} ms",
                     f"{without:.0f} ms", ratio, "<= 1.05", "met" if ratio <= 1.05 else "MISSED")
        # No goal: a piped burst of a few milliseconds is mostly start-up,
        # and the state's load and its one save at the end are a fixed cost.
        with_state, without = float(out["state-burst-with"]), float(out["state-burst-without"])
        self.row("--state: 10,000 statements piped, whole run with | without", f"{with_state:.1f} ms",
                 f"{without:.1f} ms", with_state / without)
        saved = self.work / "state-save.json"
        _quiet([str(self.bin / "house_bench"), "--benchmark_filter=^(SaveWholeHouse|StateDocumentOfWholeHouse)$",
                "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                f"--benchmark_out={saved}", "--benchmark_out_format=json"], dict(self.env, HOUSE_BENCH_WORK=str(self.work)))
        medians = {b["run_name"]: b for b in json.loads(saved.read_text())["benchmarks"]
                   if b.get("aggregate_name") == "median"}
        save = medians["SaveWholeHouse"]["real_time"] * _ns(medians["SaveWholeHouse"]["time_unit"]) / 1e6
        document = (medians["StateDocumentOfWholeHouse"]["real_time"]
                    * _ns(medians["StateDocumentOfWholeHouse"]["time_unit"]) / 1e6)
        self.row("--state: a save of the whole house (fsync, rename) | its document", f"{save:.3f} ms",
                 f"{document:.3f} ms", save / document, "< 1 ms", "met" if save < 1 else "MISSED")
        if out.get("clock-cpu", "n/a") == "n/a":
            self.row("--clock-rate 100: served shell, every fan and computer on", "n/a", "no paho or mosquitto")
        else:
            cpu = float(out["clock-cpu"])
            self.row("--clock-rate 100: served shell's CPU, every fan and computer on", f"{cpu:.2f} % of a core",
                     "", None, "< 5 %", "met" if cpu < 5 else "MISSED")

    def mqtt(self):
        python = "/usr/bin/python3" if Path("/usr/bin/python3").exists() else sys.executable
        if not shutil.which("mosquitto"):
            self.row("mqtt: round trip", "n/a", "mosquitto not installed")
            return
        log("mqtt: house-shell --mqtt and a minimal libmosquitto echo on a broker of their own: round trips, "
            "bursts of 10,000 and 100,000, SIGTERM in a flood, 300 'online', 100 houses")
        done = subprocess.run([python, str(Path(__file__).with_name("mqtt_bench.py")),
                               str(self.build / "src" / "shell" / "house-shell"), str(self.bin)],
                              capture_output=True, text=True, env=self.env, timeout=1800)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            raise RuntimeError(f"mqtt_bench.py exited with {done.returncode}")
        out = Output(done.stdout)
        house, echo = float(out["roundtrip_house_ms"]), float(out["roundtrip_echo_ms"])
        self.row("mqtt: set published -> state received | pub -> echo (TCP_NODELAY) -> sub", f"{house:.2f} ms",
                 f"{echo:.2f} ms", house / echo, "<= 1.50", "met" if house / echo <= 1.5 else "MISSED")
        for count in (10_000, 100_000):
            for qos in (0, 1):
                name = f"burst_{count}_qos{qos}"
                h, e = float(out[f"{name}_house_s"]), float(out[f"{name}_echo_s"])
                in_order = int(out[f"{name}_in_order"])
                self.row(f"mqtt: {count:,} statements at QoS {qos}, to the last answer | the echo", f"{h:.2f} s",
                         f"{e:.2f} s", h / e, "<= 1.50", "met" if h / e <= 1.5 else "MISSED")
                self.row("  answered in order, none lost", f"{max(in_order, 0):,} of {count:,}", "", None, "all",
                         "met" if in_order == count else "MISSED")
                cpu = float(out[f"{name}_after_cpu_percent"])
                self.row("  CPU in the second from 1 s after the last answer", f"{cpu:.2f} % of a core", "", None,
                         "< 1 %", "met" if cpu < 1 else "MISSED")
        peak = int(out["burst_peak_rss_kib"])
        self.row("mqtt: peak RSS of house-shell through the bursts", f"{peak / 1024:.1f} MiB", "", None,
                 "<= 16 MiB", "met" if peak <= 16 * 1024 else "MISSED")
        before, after = int(out["burst_rss_before_kib"]), int(out["burst_rss_after_kib"])
        first = int(out["burst_rss_first_kib"])
        self.row("mqtt: RSS after a burst of 10,000 | before it", f"{after / 1024:.1f} MiB",
                 f"{before / 1024:.1f} MiB", after / before, "<= 1.10", "met" if after <= 1.1 * before else "MISSED")
        self.row("  the first burst's working set | at rest", f"{before / 1024:.1f} MiB", f"{first / 1024:.1f} MiB",
                 before / first)
        offline, ended = float(out["sigterm_offline_ms"]), float(out["sigterm_ended_ms"])
        self.row("mqtt: SIGTERM in a flood of 100,000 -> offline at a subscriber", f"{offline:.1f} ms", "", None,
                 "<= 100 ms", "met" if offline <= 100 else "MISSED")
        self.row("  -> the shell ended", f"{ended:.1f} ms")
        announced = float(out["reannounce_count"])
        self.row("mqtt: 300 x homeassistant/status online -> announcements", f"{announced:.2f}",
                 f"{int(out['reannounce_messages'])} messages", None, "<= 2", "met" if announced <= 2 else "MISSED")
        online = float(out["many_online_s"])
        self.row(f"mqtt: {int(out['many_online_count'])} served houses, all online after their start",
                 f"{online:.2f} s", "", None, "<= 1 s", "met" if online <= 1 else "MISSED")
        rss, rss_max = int(out["many_rss_kib"]), int(out["many_rss_max_kib"])
        self.row("  RSS of each at idle (median | largest)", f"{rss / 1024:.1f} MiB", f"{rss_max / 1024:.1f} MiB",
                 None, "<= 8 MiB", "met" if rss_max <= 8 * 1024 else "MISSED")
        cpu, cpu_max = float(out["many_cpu_percent"]), float(out["many_cpu_max_percent"])
        self.row("  CPU of each at idle (median | largest)", f"{cpu:.2f} % of a core", f"{cpu_max:.2f} %", None,
                 "<= 0.3 %", "met" if cpu_max <= 0.3 else "MISSED")

    # -- 2c. the fuzzer ----------------------------------------------------
    def fuzz(self):
        """house_fuzz as scripts/ci-fuzz.sh builds it (clang, the sanitizers),
        one worker on a copy of the committed corpus; libFuzzer's own count."""
        root = Path(__file__).resolve().parent.parent
        if shutil.which("clang++") is None:
            self.row("fuzz: executions/s per worker on the corpus", "n/a", "clang++ not installed")
            return
        build = self.build.parent / "build-fuzz"
        log(f"fuzz: house_fuzz in {build}, {FUZZ_RUNS} runs of {FUZZ_SECONDS} s, one worker")
        subprocess.run(["cmake", "-S", str(root), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DCMAKE_CXX_COMPILER=clang++", "-DHOUSE_WITH_FUZZ=ON", "-DHOUSE_WITH_GUI=OFF",
                        "-DHOUSE_WITH_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(build), "--target", "house_fuzz", "-j", str(os.cpu_count())],
                       check=True, stdout=subprocess.DEVNULL)
        rates = []
        for _ in range(FUZZ_RUNS):
            with tempfile.TemporaryDirectory() as work:
                corpus = Path(work) / "corpus"
                shutil.copytree(root / "fuzz" / "corpus", corpus)
                done = subprocess.run([str(build / "fuzz" / "house_fuzz"), f"-max_total_time={FUZZ_SECONDS}",
                                       "-print_final_stats=1", f"-dict={root / 'fuzz' / 'house.dict'}",
                                       f"-artifact_prefix={work}/", str(corpus)],
                                      cwd=work, capture_output=True, text=True, env=self.env)
                if done.returncode != 0:
                    raise RuntimeError(f"house_fuzz exited with {done.returncode}: {done.stderr[-300:]}")
                for line in done.stderr.splitlines():
                    if line.startswith("stat::average_exec_per_sec:"):
                        rates.append(float(line.rsplit(":", 1)[1]))
        rate = median(rates)
        self.row("fuzz: executions/s per worker, house_fuzz on the corpus", f"{rate:,.0f}/s", "", None,
                 ">= 1,000/s", "met" if rate >= 1000 else "MISSED")

    # -- 3. start-up and memory ------------------------------------------
    def start_xvfb(self):
        if not shutil.which("Xvfb"):
            return False
        for n in range(90, 200):
            if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
                break
        else:
            return False
        self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if Path(f"/tmp/.X11-unix/X{n}").exists():
                self.display = f":{n}"
                log(f"Xvfb on display {self.display} (pid {self.xvfb.pid})")
                return True
            if self.xvfb.poll() is not None:
                break
            time.sleep(0.05)
        self.stop_xvfb()
        return False

    def stop_xvfb(self):
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
            self.xvfb = None

    def launch(self, argv, platform=None, one_core=False):
        """Starts a program the way the start-up figures need: the wall clock
        is read just before the process is created. With one_core the
        program runs on one processor only: moved from core to core by a
        busy scheduler, a long run's blocks differ by half of their time."""
        env = dict(self.env)
        # Back to back, a start-up finds the X server and the machine still
        # busy with the end of the one before (QApplication alone then takes
        # twice as long); a pause gives each the quiet a person's start has.
        time.sleep(LAUNCH_PAUSE)
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        else:
            env["DISPLAY"] = self.display
        started = time.time_ns()
        pin = None
        if one_core:
            core = max(os.sched_getaffinity(0))
            pin = lambda: os.sched_setaffinity(0, {core})
        process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True,
                                   preexec_fn=pin)
        out, _ = process.communicate(timeout=120)
        return started, Output(out)

    def startup(self):
        if self.display is None:
            self.row("start-up, peak memory, idle", "n/a", "Xvfb not available")
            return
        log(f"start-up: first frame and peak RSS, {START_RUNS} runs each, interleaved")
        phases = str(self.bin / "house-console-phases")
        programs = {"console": [str(self.bin / "house-console-firstframe")],
                    "like": [str(self.bin / "like-console-firstframe")],
                    "minimal": [str(self.bin / "minimal-firstframe")],
                    "labelled": [phases, "--minimal-text"]}
        frame = {k: [] for k in programs}
        peak = {k: [] for k in programs}
        for name, argv in programs.items():   # a first run of each fills the page cache
            self.launch(argv)
        for _ in range(START_RUNS):
            for name, argv in programs.items():
                started, values = self.launch(argv)
                frame[name].append((int(values["first-frame-ns"]) - started) / 1e6)
                peak[name].append(int(values["peak-rss-kb"]))
        c, l, m, t = (median(frame[k]) for k in programs)
        # The goals stand against a plain Qt program with the console's
        # controls at the console's places, shown the way the console is; the
        # smaller references only say how far the console is from an empty
        # window.
        self.row("start-up: process start to first frame, console | like-for-like window", f"{c:.1f} ms",
                 f"{l:.1f} ms", c / l, "<= 1.10", "met" if c / l <= 1.10 else "MISSED")
        self.row("  console | minimal", f"{c:.1f} ms", f"{m:.1f} ms", c / m)
        self.row("  console | minimal window with one label", f"{c:.1f} ms", f"{t:.1f} ms", c / t)
        self.startup_phases()
        c, l, m, t = (median(peak[k]) for k in programs)
        self.row("memory: peak RSS at first frame, console | like-for-like window", f"{c / 1024:.1f} MiB",
                 f"{l / 1024:.1f} MiB", c / l, "<= 1.05", "met" if c / l <= 1.05 else "MISSED")
        self.row("  console | minimal", f"{c / 1024:.1f} MiB", f"{m / 1024:.1f} MiB", c / m)
        self.row("  console | minimal window with one label", f"{c / 1024:.1f} MiB", f"{t / 1024:.1f} MiB", c / t)
        for kind in ("anon", "file"):
            c, m = (median(self.phase_memory[p][kind]) for p in ("console", "minimal"))
            label = "anonymous (the program's own)" if kind == "anon" else "file pages (library code, fonts)"
            self.row(f"  of which {label}", f"{c / 1024:.1f} MiB", f"{m / 1024:.1f} MiB", c / m)

    def startup_phases(self):
        """Where the time to the first frame goes: house-console-phases marks
        the end of each step; medians of each step's length."""
        log(f"start-up: step by step, {START_RUNS} runs each")
        steps = {"console": ["main", "qapplication", "fonts", "prepare", "windows", "show", "first-frame"],
                 "minimal": ["main", "qapplication", "show", "first-frame"]}
        lengths = {k: {s: [] for s in v} for k, v in steps.items()}
        self.phase_memory = {k: {"anon": [], "file": []} for k in steps}
        phases = str(self.bin / "house-console-phases")
        for _ in range(START_RUNS):
            for name in ("console", "minimal"):
                started, values = self.launch([phases] + (["--minimal"] if name == "minimal" else []))
                previous = started
                for step in steps[name]:
                    now = int(values[f"{step}-ns"])
                    lengths[name][step].append((now - previous) / 1e6)
                    previous = now
                memory = values["first-frame-rss-kb"]
                self.phase_memory[name]["anon"].append(int(memory[2]))
                self.phase_memory[name]["file"].append(int(memory[4]))
        described = {"main": "process start to main (loading, linking)", "qapplication": "QApplication",
                     "fonts": "font database (first text)", "prepare": "PrepareApplication (style, icon)",
                     "windows": "HouseApp: the ten windows, pictures", "show": "show maximized",
                     "first-frame": "first paint"}
        for step in steps["console"]:
            c = median(lengths["console"][step])
            if step in lengths["minimal"]:
                m = median(lengths["minimal"][step])
                self.row(f"  step: {described[step]}", f"{c:.1f} ms", f"{m:.1f} ms", c / m if m > 0 else None)
            else:
                self.row(f"  step: {described[step]}", f"{c:.1f} ms", "(none)")

    # -- 4. the busy console ---------------------------------------------
    def busy(self):
        log(f"busy console: 20,000 submissions through the command line (offscreen), {BUSY_RUNS} runs")
        runs = [self.launch([str(self.bin / "house-console-busy")], platform="offscreen", one_core=True)[1]
                for _ in range(BUSY_RUNS)]
        v = runs[-1]
        blocks = {int(k): float(x) for k, x in (b.split() for b in v.every("block-ms"))}
        first, last = blocks[min(blocks)], blocks[max(blocks)]
        # Flat fails on growth only: a last block faster than the first is no fault.
        self.row("busy: ms per 1000 submissions, last | first", f"{last:.0f} ms", f"{first:.0f} ms",
                 last / first, "<= 1.2 (flat)", "met" if last / first <= 1.2 else "MISSED")
        trim, append = float(v["trim-median-us"]), float(v["append-median-us"])
        # No goal: a cutting submission does an ordinary one's work and the
        # cut besides, so this can never come to 1; the next row holds the
        # cut to its goal.
        self.row(f"busy: submission that cuts the log | ordinary ({v['trim-count']} cuts)",
                 f"{trim:.0f} us", f"{append:.0f} us", trim / append)
        # A sub-millisecond difference: the median of the runs' differences.
        cut = median([float(r["trim-click-median-us"]) - float(r["append-click-median-us"]) for r in runs])
        self.row("  the cut itself (its extra time) | ordinary submission", f"{cut:.0f} us", f"{append:.0f} us",
                 cut / append, "<= 1", "met" if cut <= append else "MISSED")
        self.row("  click part (statement, log, widgets): cutting | ordinary",
                 f"{float(v['trim-click-median-us']):.0f} us", f"{float(v['append-click-median-us']):.0f} us",
                 float(v["trim-click-median-us"]) / float(v["append-click-median-us"]))
        self.row("  event part (layout, paint): cutting | ordinary",
                 f"{float(v['trim-events-median-us']):.0f} us", f"{float(v['append-events-median-us']):.0f} us",
                 float(v["trim-events-median-us"]) / float(v["append-events-median-us"]))

    # -- 5. the idle console ---------------------------------------------
    def idle(self):
        platform = None if self.display else "offscreen"
        log(f"idle console: 10 s of the 300 ms timer ({'Xvfb' if self.display else 'offscreen'})")
        _, v = self.launch([str(self.bin / "house-console-idle")], platform=platform)
        cpu = float(v["idle-cpu-percent"])
        self.row("idle: CPU over 10 s of ticks (fans, computers on)", f"{cpu:.2f} % of a core",
                 f"{float(v['idle-cpu-s']) * 1e3:.0f} ms in {float(v['idle-wall-s']):.1f} s", None, "< 1 %",
                 "met" if cpu < 1 else "MISSED")
        paints, changed = float(v["paints-per-tick"]), float(v["changed-per-tick"])
        self.row(f"idle: widget paints per tick | widgets changed ({v['counted-ticks']} ticks)", f"{paints:.2f}",
                 f"{changed:.2f}", paints / changed if changed else None, "= 1",
                 "met" if abs(paints - changed) < 0.01 else "MISSED")
        unchanged = v.every("unchanged-painted")
        self.row("  paints of unchanged widgets per tick", f"{float(v['unchanged-paints-per-tick']):.2f}",
                 " ".join(u.replace(" ", ":") for u in unchanged) if unchanged else "(none)")

    # -- 6. from the user's input to the paint that shows it ---------------
    def input_to_paint(self):
        """input-to-paint drives the real console and the minimal program
        through XTEST on the bench's Xvfb (no window manager) and reads the
        screen back until the effect shows."""
        driver = self.bin / "input-to-paint"
        if self.display is None or not driver.exists():
            self.row("input to paint", "n/a", "Xvfb or input-to-paint (libxtst-dev) not available")
            return
        log(f"input to paint: {PAINT_RUNS} runs of each action, console and minimal program")
        env = dict(self.env, DISPLAY=self.display)

        def run(argv):
            done = subprocess.run([str(driver)] + argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                  env=env, timeout=600)
            if done.returncode != 0:
                raise RuntimeError(f"input-to-paint {Path(argv[0]).name}: {done.stderr.strip()[:80]}")
            results = {}
            for line in done.stdout.splitlines():
                name, *samples = line.split()
                samples = [float(x) for x in samples[1:]]
                results[name] = (median(samples), len(samples))
            return results

        console = run([str(self.build / "src" / "gui" / "house-console"), str(PAINT_RUNS)])
        minimal = run([str(self.bin / "minimal-dialog"), str(PAINT_RUNS), "310", "292"])
        minimal.update({k: v for k, v in run([str(self.bin / "minimal-dialog"), str(PAINT_RUNS), "587", "446",
                                               "169", "24"]).items() if k == "help-open"})
        # The same window with as much text as the command help: how much
        # of the help screen's time is its text.
        texted = run([str(self.bin / "minimal-dialog"), str(PAINT_RUNS), "587", "446", "169", "24", "36"])
        frame = 16.0

        def against(name, measure, floor, floor_text, ratio_goal):
            if name not in console or name not in floor or floor[name][1] == 0 or console[name][1] == 0:
                self.row(measure, "n/a", "no samples")
                return
            (c, n), (f, _) = console[name], floor[name]
            ratio = c / f
            verdict = "met" if c <= frame and ratio <= ratio_goal else "MISSED"
            self.row(f"{measure} ({n} runs)", f"{c:.1f} ms", f"{f:.1f} ms {floor_text}", ratio,
                     f"<= {frame:.0f} ms, <= {ratio_goal:.2f}", verdict)

        click = {"submit-altp": console.get("submit-click", (0, 0))}
        if "submit-click" in console:
            c, n = console["submit-click"]
            self.row(f"input to paint: click on Process Command Line -> log ({n} runs)", f"{c:.1f} ms", "", None,
                     f"<= {frame:.0f} ms", "met" if c <= frame else "MISSED")
        against("submit-altp", "  Alt+P -> log | the click", click, "(click)", 1.2)
        against("dialog-open", "input to paint: widget click -> its dialog | minimal", minimal, "(minimal)", 1.5)
        against("dialog-apply", "  Apply, 2 statements -> log, dialog gone | minimal", minimal, "(minimal)", 1.5)
        against("help-open", "  help button -> help screen | minimal", minimal, "(minimal)", 1.5)
        if "help-open" in console and texted.get("help-open", (0, 0))[1]:
            c, f = console["help-open"][0], texted["help-open"][0]
            self.row("    help screen | minimal with 36 lines of text", f"{c:.1f} ms", f"{f:.1f} ms", c / f)

    # -- 7. the desktop served on MQTT under a flood -------------------------
    def desktop_flood(self):
        driver = self.bin / "input-to-paint"
        if self.display is None or not driver.exists() or not shutil.which("mosquitto"):
            self.row("mqtt: desktop click during a flood", "n/a", "Xvfb, input-to-paint or mosquitto missing")
            return
        log(f"desktop under a flood: {PAINT_RUNS} widget clicks -> dialog, quiet and while 100,000 statements arrive")
        done = subprocess.run(["/usr/bin/python3", str(Path(__file__).with_name("mqtt_desktop.py")),
                               str(self.build / "src" / "gui" / "house-console"), str(self.bin), str(PAINT_RUNS)],
                              capture_output=True, text=True, env=dict(self.env, DISPLAY=self.display), timeout=900)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            raise RuntimeError(f"mqtt_desktop.py exited with {done.returncode}")
        out = Output(done.stdout)
        quiet, busy = float(out["desktop_click_quiet_ms"]), float(out["desktop_click_flood_ms"])
        self.row(f"mqtt: desktop click -> dialog during a flood of 100,000 | no flood ({PAINT_RUNS} runs)",
                 f"{busy:.1f} ms", f"{quiet:.1f} ms", busy / quiet, "<= 100 ms", "met" if busy <= 100 else "MISSED")
        self.row("  statements answered meanwhile", f"{int(out['desktop_flood_answered']):,}")



def _quiet(argv, env):
    """Runs a program whose own output we do not need; on failure its
    standard error is shown."""
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        raise RuntimeError(f"{Path(argv[0]).name} exited with {done.returncode}")


def _ns(unit):
    return {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]


def _callgrind_total(path):
    for line in Path(path).read_text().splitlines():
        if line.startswith(("summary:", "totals:")):
            return int(line.split()[1])
    raise RuntimeError(f"no total in {path}")


def _timed(argv, stdin_path, stdout_path, env):
    with open(stdout_path, "w") as out:
        stdin = open(stdin_path) if stdin_path else subprocess.DEVNULL
        try:
            start = time.perf_counter()
            subprocess.run(argv, stdin=stdin, stdout=out, check=True, env=env)
            return time.perf_counter() - start
        finally:
            if stdin_path:
                stdin.close()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    bench = Bench(sys.argv[1])
    started = time.monotonic()
    try:
        for section in (bench.interpreter, bench.long_line, bench.shell_long_line, bench.shell, bench.mqtt,
                        bench.stand_in, bench.fuzz, bench.start_xvfb, bench.startup, bench.busy, bench.idle,
                        bench.input_to_paint, bench.desktop_flood):
            try:
                section()
            except Exception as error:  # one broken section leaves the others' rows
                log(f"{section.__name__} failed: {error}")
                bench.row(f"{section.__name__}: failed", str(error)[:60])
    finally:
        bench.stop_xvfb()
    bench.notes.append(f"Whole run {time.monotonic() - started:.0f} s on {os.cpu_count()} cores; "
                       f"load average {os.getloadavg()[0]:.1f} at the end.")
    table = bench.table()
    sys.stdout.write(table)
    (bench.build / "bench-results.txt").write_text(table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
