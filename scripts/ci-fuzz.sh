#!/usr/bin/env bash
# Builds house_fuzz with clang in build-fuzz and fuzzes for a bounded time on
# a copy of the corpus, so that the committed corpus does not grow. Any
# finding fails the run; its input is kept in fuzz/artifacts/ (not committed)
# and belongs in fuzz/regressions/ with its fix.
#
# Then bridge_fuzz, the MQTT bridge's handling of (topic, payload), the same
# way on fuzz/bridge-corpus.
#
# Environment: FUZZ_SECONDS (default 60), BRIDGE_FUZZ_SECONDS (default 30),
# FUZZ_JOBS (parallel fuzzing processes, default 1), BUILD (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}

scripts/install-deps.sh fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHOUSE_WITH_FUZZ=ON -DHOUSE_WITH_GUI=OFF -DHOUSE_WITH_TESTS=OFF >/dev/null
cmake --build "$build" --target house_fuzz bridge_fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" fuzz/artifacts
cp fuzz/corpus/* "$work/corpus/"
if compgen -G "fuzz/regressions/[!.]*" >/dev/null; then
  cp fuzz/regressions/[!.]* "$work/corpus/"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
      -dict="$root/fuzz/house.dict" -artifact_prefix="$root/fuzz/artifacts/")
if [ "$jobs" -gt 1 ]; then
  args+=(-fork="$jobs" -ignore_crashes=0)
fi
log="$work/fuzz.log"
status=0
(cd "$work" && "$root/$build/fuzz/house_fuzz" "${args[@]}" corpus) >"$log" 2>&1 || status=$?
grep -E '^(stat::|#[0-9]+ +DONE|Done [0-9]+ runs|INFO: fuzzed for)' "$log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "house_fuzz: finding (exit $status); input kept in fuzz/artifacts/" >&2
  exit "$status"
fi
echo "house_fuzz: no finding in ${seconds}s"

bridge_seconds=${BRIDGE_FUZZ_SECONDS:-30}
mkdir -p "$work/bridge-corpus"
cp fuzz/bridge-corpus/* "$work/bridge-corpus/"
bridge_args=(-max_total_time="$bridge_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$root/fuzz/artifacts/bridge-")
status=0
(cd "$work" && "$root/$build/fuzz/bridge_fuzz" "${bridge_args[@]}" bridge-corpus) >"$log" 2>&1 || status=$?
grep -E '^(stat::|#[0-9]+ +DONE|Done [0-9]+ runs|INFO: fuzzed for)' "$log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "bridge_fuzz: finding (exit $status); input kept in fuzz/artifacts/" >&2
  exit "$status"
fi
echo "bridge_fuzz: no finding in ${bridge_seconds}s"
