#!/usr/bin/env bash
# Pictures of the five device dialogs, drawn on Qt's offscreen platform, and
# the thermostat dialog's for the documentation (docs/thermostat.png).
# Usage: scripts/dialog-screenshot.sh [BUILD_DIR] [OUTDIR]
#   BUILD_DIR  a configured build tree (default: build); the tool is built there
#   OUTDIR     where all five pictures go (default: /tmp/house-console-dialogs)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-/tmp/house-console-dialogs}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DHOUSE_WITH_GUI=ON -DHOUSE_WITH_TESTS=ON >/dev/null
fi
cmake --build "$build" --target house-dialog-screenshot -j"$(nproc)" >/dev/null
tool=$(find "$build" -type f -name house-dialog-screenshot -perm -u+x | head -n 1)
if [ -z "$tool" ]; then
  echo "house-dialog-screenshot was not built in $build" >&2
  exit 1
fi

mkdir -p "$out"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$tool" "$out"
mkdir -p "$here/docs"
cp "$out/thermostat.png" "$here/docs/thermostat.png"
echo "Pictures in $out; docs/thermostat.png updated."
