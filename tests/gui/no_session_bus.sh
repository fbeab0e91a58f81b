#!/usr/bin/env bash
# The real program on a display without a session bus (as over ssh with X
# forwarding): it starts no bus of its own (no dbus-daemon or dbus-launch of
# its session lives on) and writes nothing under a private $HOME. Where
# dbus-launch is installed this is the case it would be started in; without
# it the check still runs, on what the program itself leaves.
# Usage: no_session_bus.sh HOUSE_CONSOLE X_CLOSE
set -u
program=$1
closer=$2
title="Console and Command Based Interface"

. "$(dirname "$0")/../support/xvfb.sh"
require_tools Xvfb
x_session house-no-bus
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb
home="$x_runtime/home"
runtime="$x_runtime/runtime"
mkdir -m 700 "$home" "$runtime"
export HOME="$home" XDG_RUNTIME_DIR="$runtime"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
command -v dbus-launch >/dev/null 2>&1 && echo "dbus-launch installed: the program could autolaunch a bus"

# Processes of this test's session: their environment names its $HOME.
session_buses() {
  local pid
  for pid in $(pgrep -x dbus-daemon; pgrep -x dbus-launch); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$home" && echo "$pid"
  done
}
stop_test_processes() {
  local pid
  for pid in $(session_buses); do kill "$pid" 2>/dev/null; done
}

"$program" 2>"$x_runtime/stderr" &
pid=$!
if ! "$closer" "$title" 30; then
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  echo "FAIL: house-console showed no window \"$title\", or it did not close"
  exit 1
fi
wait "$pid"
status=$?
[ $status -eq 0 ] || { echo "FAIL: house-console ended with status $status"; cat "$x_runtime/stderr"; exit 1; }
sleep 0.5
failed=0
buses=$(session_buses)
if [ -n "$buses" ]; then
  echo "FAIL: a session bus outlived the program:"; ps -o pid,args -p $buses
  failed=1
fi
left=$(find "$home" -mindepth 1)
if [ -n "$left" ]; then
  echo "FAIL: the program wrote under \$HOME:"; echo "$left"
  failed=1
fi
[ $failed -eq 0 ] && echo "PASS: no session bus started, nothing written under \$HOME"
exit $failed
