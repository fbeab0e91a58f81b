#!/usr/bin/env bash
# house-console started as a Wayland desktop starts it (XDG_SESSION_TYPE and
# WAYLAND_DISPLAY set, QT_QPA_PLATFORM not, XWayland's DISPLAY set): it opens
# its window on the X display, closing the window ends it with 0, and it
# says nothing of platform plug-ins on the way. Then the same where DISPLAY
# is the only display there is. Its window's class is the one the desktop
# entry's StartupWMClass names, by which a desktop finds the entry.
# usage: x-on-wayland.sh HOUSE_CONSOLE X_CLOSE DESKTOP_ENTRY
set -u
program=$1
closer=$2
entry=$3
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
title="Console and Command Based Interface"

. "$(dirname "$0")/../support/xvfb.sh"
require_tools Xvfb
x_session house-xwayland
work=$x_runtime
display=$xvfb_display

failures=0
# run NAME ENV_ASSIGNMENTS...: the console in a clean display environment.
run() {
  local name=$1
  shift
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY="$display" XDG_RUNTIME_DIR="$work" "$@" \
    "$program" 2>"$work/err" &
  local pid=$!
  local problems=()
  if command -v xwininfo >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1; then
    local window= classes=
    for _ in $(seq 1 300); do
      window=$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"$title\".*/\1/p" | head -n 1)
      [ -n "$window" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$window" ] && classes=$(DISPLAY="$display" xprop -id "$window" WM_CLASS 2>/dev/null)
    case $classes in
      *"\"$wm_class\""*) ;;
      *) problems+=("the window's WM_CLASS is '${classes#*= }', not the desktop entry's StartupWMClass '$wm_class'") ;;
    esac
  else
    echo "xwininfo or xprop not found (Debian: x11-utils); the window class was not read"
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    problems+=("it ended before its window was closed")
  elif ! DISPLAY="$display" "$closer" "$title" 30; then
    problems+=("no window \"$title\" appeared on $display, or it did not close")
    kill "$pid" 2>/dev/null
  fi
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || problems+=("ended with status $status")
  if grep -qiE "plugin|wayland" "$work/err"; then
    problems+=("standard error speaks of platforms: $(cat "$work/err")")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name"
  else
    for p in "${problems[@]}"; do echo "FAIL: $name: $p"; done
    echo "standard error of house-console:"; cat "$work/err"
    failures=$((failures + 1))
  fi
}

run "a Wayland desktop with XWayland" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-house-test
run "an X desktop" XDG_SESSION_TYPE=x11
run "DISPLAY alone"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
