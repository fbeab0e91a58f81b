#!/usr/bin/env bash
# Runs a Qt test program on a virtual X display of its own under a real
# window manager (openbox): the program's windows are then framed, placed,
# activated and given the focus as on a desktop, and its input arrives the
# way the X server delivers it.
# Usage: under_openbox.sh TEST_PROGRAM [ARGUMENTS...]
set -u

. "$(dirname "$0")/../support/xvfb.sh"
require_tools Xvfb openbox xprop
x_session house-openbox
runtime=$x_runtime
export DISPLAY=$xvfb_display
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" HOME="$runtime"
export XDG_CONFIG_HOME="$runtime/config" XDG_CACHE_HOME="$runtime/cache" XDG_DATA_HOME="$runtime/data"
unset WAYLAND_DISPLAY

openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
x_stop_at_exit+=($!)
# Up once it has claimed the screen and announced itself.
for _ in $(seq 1 100); do
  xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "FAIL: openbox did not come up"; cat "$runtime/openbox.log"
  exit 1
fi
echo "Xvfb on $DISPLAY, openbox running"

"$@"
