#!/usr/bin/env bash
# Builds the Debian package of the console and the shell: a Release build
# without the tests in build-deb, packed by CPack. The package's path is the
# only line on standard output (the build talks on standard error), so
#   sudo apt-get install "$(scripts/build-deb.sh)"
# builds and installs it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-deb
cd "$root"

scripts/install-deps.sh package >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHOUSE_WITH_TESTS=OFF >&2
cmake --build "$build" -j "$(nproc)" >&2
# Only this build's package is left behind, so the path printed is its own.
rm -f "$build"/house-console_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build" -G DEB >&2

shopt -s nullglob
debs=("$build"/house-console_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "build-deb: expected one package in $build, found ${#debs[@]}" >&2
  exit 1
fi
echo "${debs[0]}"
