#!/usr/bin/env bash
# The whole test suite (core tests, shell sessions, the fuzz corpus replay and
# the Qt tests) built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer in build-asan. Any sanitizer report fails the run: every
# report aborts its process, and the test log is searched for reports from
# processes whose exit status a test may not look at.
#
# Environment: BUILD (default build-asan), JOBS (default nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build-asan}
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh test
# Debug keeps the assertions; -O1 keeps the run quick and the stacks exact.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DHOUSE_SANITIZE=ON -DHOUSE_WITH_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# Leaks inside the system's own libraries (Qt's, fontconfig's), never ours.
if [ -f "$root/scripts/lsan.supp" ]; then
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
fi

status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ] && grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
  grep -nE -A3 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" | head -n 60
  echo "ci-sanitize: sanitizer report in the test log" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
