#!/usr/bin/env bash
# Line coverage of the core reached by the fuzzer's corpus and regressions:
# the replay program built with clang's source-based coverage, run over both
# folders, then summarised for src/core. Fails when a dialog model the fuzzer
# drives falls below FUZZ_COVERAGE_MIN per cent of its lines (default 80).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-coverage}
scripts/install-deps.sh fuzz
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" \
  -DHOUSE_WITH_GUI=OFF >/dev/null
cmake --build "$build" --target house_fuzz_replay -j "$(nproc)" >/dev/null
profile_dir=$(mktemp -d)
trap 'rm -rf "$profile_dir"' EXIT
LLVM_PROFILE_FILE="$profile_dir/replay.profraw" \
  "$build/tests/fuzz/house_fuzz_replay" fuzz/corpus fuzz/regressions >/dev/null
llvm-profdata merge -sparse "$profile_dir/replay.profraw" -o "$profile_dir/replay.profdata"
llvm-cov report "$build/tests/fuzz/house_fuzz_replay" -instr-profile="$profile_dir/replay.profdata" \
  "$PWD/src/core" | tee "$profile_dir/report.txt"
minimum=${FUZZ_COVERAGE_MIN:-80}
status=0
for file in dialogs/ThermostatControls.cpp dialogs/MusicControls.cpp dialogs/DialogNumbers.cpp; do
  # The tenth column is the share of lines covered.
  covered=$(awk -v f="$file" '$1 == f { sub("%", "", $10); print $10 }' "$profile_dir/report.txt")
  if [ -z "$covered" ] || awk -v c="$covered" -v m="$minimum" 'BEGIN { exit !(c < m) }'; then
    echo "fuzz-coverage: $file has ${covered:-no} % of its lines covered, below $minimum %" >&2
    status=1
  fi
done
exit "$status"
