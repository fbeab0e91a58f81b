#!/usr/bin/env bash
# Builds the Debian package of the console and the shell: a Release build
# without the tests in build-deb, with Debian's hardening build flags, packed
# by CPack. The package's path is the only line on standard output (the build
# talks on standard error).
#
# Usage: scripts/build-deb.sh [--install]
#   --install  then installs the package with apt-get: directly as root,
#              through sudo otherwise
set -euo pipefail

install=false
case "${1:-}" in
  "") ;;
  --install) install=true ;;
  *)
    echo "usage: $0 [--install]" >&2
    exit 2
    ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-deb
cd "$root"

scripts/install-deps.sh package >&2
# What Debian builds its own packages with: stack protector, fortified
# functions (CPPFLAGS, which CMake does not read), read-only relocations.
flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
flags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $flags"
ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHOUSE_WITH_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_STRIP="$root/scripts/strip-like-debian.sh" >&2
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

$install || exit 0
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "build-deb: installing needs root; as root run: apt-get install ${debs[0]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get install -y "${debs[0]}" >&2
