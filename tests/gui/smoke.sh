#!/usr/bin/env bash
# The desktop program on a virtual X display of its own. First the program's
# windows in a Qt test on the xcb platform (shown, titled, closed: the event
# loop ends with 0); then the real house-console: its window appears, and
# closing it as a window manager's close box does ends the process with 0.
# Usage: smoke.sh CHECKER HOUSE_CONSOLE [X_CLOSE]
set -u
checker=$1
program=$2
closer=${3:-}
title="Console and Command Based Interface"

# Xvfb comes with xvfb-run in the Debian package xvfb. The server is started
# here directly: with -displayfd it takes a free display number itself,
# where xvfb-run -a can hand two runs started together the same display.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb, which brings xvfb-run); the real-window smoke test did not run."
  exit 77
fi

. "$(dirname "$0")/../support/xvfb.sh"
x_session house-smoke
runtime=$x_runtime
export DISPLAY=$xvfb_display
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY
echo "Xvfb on display $DISPLAY"

echo "== Qt test on the xcb platform"
"$checker" || { echo "FAIL: the xcb check failed"; exit 1; }

if [ -z "$closer" ]; then
  echo "== real program: not run (no X close helper was built)"
  exit 0
fi

echo "== real program"
"$program" &
pid=$!
if ! "$closer" "$title" 30; then
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  echo "FAIL: house-console showed no window \"$title\", or it did not close"
  exit 1
fi
# Closing the window must end the program on its own.
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"; wait "$pid" 2>/dev/null
  echo "FAIL: house-console still running 10 s after its window was closed"
  exit 1
fi
wait "$pid"
status=$?
if [ $status -ne 0 ]; then
  echo "FAIL: house-console ended with status $status"
  exit 1
fi
echo "house-console opened \"$title\" and ended with 0 when it was closed"
