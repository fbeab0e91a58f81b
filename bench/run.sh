#!/usr/bin/env bash
# make bench: a Release build of its own (build-release), then every benchmark
# side by side with its floor, ending in one table of medians and ratios,
# also written to build-release/bench-results.txt. Nothing here passes or
# fails; read the table.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-release}

for tool in valgrind Xvfb; do
  command -v "$tool" >/dev/null 2>&1 || echo "bench: $tool not found; its rows will say n/a" >&2
done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHOUSE_WITH_BENCH=ON -DHOUSE_WITH_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target house_bench house-shell house-shell-floor house-statement-driver \
  minimal-firstframe like-console-firstframe house-console-firstframe house-console-phases house-console-busy house-console-idle house-console \
  minimal-dialog mqtt-echo mqtt-burst $(grep -q "^BENCH_XTEST_FOUND:INTERNAL=1" "$build/CMakeCache.txt" && echo input-to-paint) \
  >/dev/null
exec python3 bench/run.py "$build"
