#!/usr/bin/env bash
# Line coverage of the core reached by the fuzzer's corpus and regressions:
# the replay program built with clang's source-based coverage, run over both
# folders, then summarised for src/core.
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
  "$PWD/src/core"
