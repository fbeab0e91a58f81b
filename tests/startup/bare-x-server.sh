#!/usr/bin/env bash
# house-console started again and again on a bare X server, one that has no
# other client (Xvfb as xvfb-run starts it, a kiosk): every start must open
# its window. Such a server resets when its last client leaves, and drops
# the connections that come meanwhile; the console's own look for a display
# must not be that last client just before Qt connects.
# usage: bare-x-server.sh HOUSE_CONSOLE
set -u
program=$1
title="Console and Command Based Interface"
starts=20

. "$(dirname "$0")/../support/xvfb.sh"
require_tools Xvfb xwininfo
pid=
stop_test_processes() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; }
x_session house-bare-x
work=$x_runtime

failures=0
for start in $(seq 1 "$starts"); do
  env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM DISPLAY="$xvfb_display" XDG_RUNTIME_DIR="$work" \
    "$program" 2>"$work/err" &
  pid=$!
  shown=
  for _ in $(seq 1 300); do
    if DISPLAY="$xvfb_display" xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then
      shown=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$shown" ]; then
    echo "FAIL: start $start of $starts opened no window: $(tr '\n' ' ' <"$work/err")"
    failures=$((failures + 1))
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  # The server has no client again and resets, as it would between users.
  for _ in $(seq 1 100); do
    DISPLAY="$xvfb_display" xwininfo -root -tree 2>/dev/null | grep -q "\"$title\"" || break
    sleep 0.05
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures of $starts start(s) failed"
  exit 1
fi
echo "ok: all $starts starts on a bare X server opened the console"
