#!/bin/sh
# make run on a machine with only what running needs: its configure step
# must succeed without googletest and Google Benchmark (CMake is told they
# are not there), and leave the tests out; make test's configure, run next in
# the same build folder as in one clone, turns them on again.
# usage: check-run-configure.sh <source dir>
set -u
source=$1

if ! command -v make >/dev/null 2>&1; then
    echo "make not found; skipping" >&2
    exit 77
fi
build=$(mktemp -d "${TMPDIR:-/tmp}/house-runconf.XXXXXX") || exit 1
trap 'rm -rf "$build"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

without="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"
if ! make -s -C "$source" configure-run BUILD="$build" CMAKE_FLAGS="$without" >"$build/log" 2>&1; then
    cat "$build/log" >&2
    fail "make run's configure needs a package that only the tests need"
fi
grep -qx "HOUSE_WITH_TESTS:BOOL=OFF" "$build/CMakeCache.txt" 2>/dev/null || fail "make run's build has the tests on"
[ -e "$build/tests" ] && fail "make run's build configured the tests folder"

# The packages are there again for make test.
with="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=OFF"
if ! make -s -C "$source" configure BUILD="$build" CMAKE_FLAGS="$with" >"$build/log" 2>&1; then
    cat "$build/log" >&2
    fail "make test's configure fails in the folder make run configured"
fi
grep -qx "HOUSE_WITH_TESTS:BOOL=ON" "$build/CMakeCache.txt" 2>/dev/null || fail "make test's build has the tests off"
[ -f "$build/tests/CTestTestfile.cmake" ] || fail "make test's build has no tests"

[ "$failures" -eq 0 ] || exit 1
echo "make run configures without the test packages; make test turns the tests on in the same folder"
