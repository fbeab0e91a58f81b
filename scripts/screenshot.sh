#!/usr/bin/env bash
# Builds the console and saves a picture of it after start-up, drawn on the
# offscreen platform at the size its layout was designed for.
# Usage: scripts/screenshot.sh [OUTPUT.png]   (default: docs/console.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-gui}
output=${1:-$root/docs/console.png}

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target house-console-screenshot -j"$(nproc)"
mkdir -p "$(dirname "$output")"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$build/src/gui/house-console-screenshot" "$output"
echo "saved $output"
