#!/usr/bin/env bash
# The real house-console under a real window manager on a display of its own,
# read as the window manager and the user see it. The window manager is
# openbox on Xvfb, or GNOME's mutter (headless, Wayland) with its XWayland:
# - every title bar (_NET_WM_NAME, and the name openbox draws) is exactly the
#   window's caption: the console, a device dialog opened by a click on its
#   widget, a help screen opened by a click on its button;
# - the console's frame fills the work area (here made smaller than the
#   screen by openbox's margins) and cannot be resized or maximized; its
#   Motif hints, which KWin and Mutter read, ask for closing and minimising,
#   a dialog's for closing only;
# - the console and a dialog carry the desktop entry's id where the desktop
#   reads it (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE) and the class
#   its StartupWMClass names (WM_CLASS house-console);
# - the console and a device dialog hand the window manager the program's
#   icon at 16 to 64 pixels, and the console loads no image plug-in;
# - a device dialog stays above its console (transient for it), not above
#   every program: another program's window, made active, stacks above it,
#   and a click on the locked console brings the dialog back on top; it is
#   fixed in size and closes through the window manager (Alt+F4); a help
#   screen is an ordinary window;
# - closing the console through the window manager ends the program with 0.
# Under mutter, which offers a dialog no minimise action, the dialog is
# offered none, and the console is.
# Usage: window_manager.sh HOUSE_CONSOLE [openbox|mutter] [DESKTOP_ID]
set -u
program=$1
wm=${2:-openbox}
desktop_id=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
console_title="Console and Command Based Interface"

. "$(dirname "$0")/../support/xvfb.sh"

pid=
failures=0
stop_test_processes() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; }

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# expect WHAT ACTUAL WANTED
expect() {
  if [ "$2" == "$3" ]; then pass "$1: $2"; else fail "$1: \"$2\", wanted \"$3\""; fi
}

# -- the display and the window manager -------------------------------------
if [ "$wm" == "mutter" ]; then
  require_tools mutter Xwayland xprop xwininfo xdotool dbus-run-session
  # mutter wants a session bus, and its keyboard (for Alt+F4) is reached
  # over it: the whole test runs inside a D-Bus session of its own.
  if [ "${HOUSE_X_SESSION:-}" != "1" ]; then
    session_runtime=$(mktemp -d "${TMPDIR:-/tmp}/house-mutter-session.XXXXXX") || exit 1
    chmod 700 "$session_runtime"
    env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY HOUSE_X_SESSION=1 \
      XDG_RUNTIME_DIR="$session_runtime" dbus-run-session -- "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
    status=$?
    rm -rf "$session_runtime"
    exit $status
  fi
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/house-wm.XXXXXX") || exit 1
  chmod 700 "$runtime"
  x_runtime=$runtime
  trap x_session_end EXIT
  export XDG_RUNTIME_DIR="$runtime" HOME="$runtime"
  export XDG_CONFIG_HOME="$runtime/config" XDG_CACHE_HOME="$runtime/cache" XDG_DATA_HOME="$runtime/data"
  unset WAYLAND_DISPLAY DISPLAY
  mutter --wayland --headless --virtual-monitor 1280x800 </dev/null >"$runtime/mutter.log" 2>&1 &
  x_stop_at_exit+=($!)
  # mutter names its XWayland display in its log and writes the display's
  # authority file into the runtime folder.
  for _ in $(seq 1 300); do
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$runtime/mutter.log" | head -n1)
    XAUTHORITY=$(ls "$runtime"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
    [ -n "$DISPLAY" ] && [ -n "$XAUTHORITY" ] && break
    sleep 0.1
  done
  if [ -z "$DISPLAY" ] || [ -z "$XAUTHORITY" ]; then
    echo "FAIL: mutter did not bring up its XWayland"; cat "$runtime/mutter.log"
    exit 1
  fi
  export DISPLAY XAUTHORITY
  export QT_QPA_PLATFORM=xcb
  wanted_workarea="0 0 1280 800"
else
  require_tools Xvfb openbox xprop xwininfo xdotool
  x_session house-wm
  runtime=$x_runtime
  export DISPLAY=$xvfb_display
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" HOME="$runtime"
  export XDG_CONFIG_HOME="$runtime/config" XDG_CACHE_HOME="$runtime/cache" XDG_DATA_HOME="$runtime/data"
  unset WAYLAND_DISPLAY

  # Debian's openbox configuration with margins, as a desktop panel leaves:
  # the work area is then not the screen.
  mkdir -p "$XDG_CONFIG_HOME/openbox"
  sed -e 's|<bottom>0</bottom>|<bottom>40</bottom>|' -e 's|<left>0</left>|<left>16</left>|' \
    /etc/xdg/openbox/rc.xml >"$XDG_CONFIG_HOME/openbox/rc.xml"
  openbox --sm-disable --config-file "$XDG_CONFIG_HOME/openbox/rc.xml" >"$runtime/openbox.log" 2>&1 &
  x_stop_at_exit+=($!)
  wanted_workarea="16 0 1008 728"
fi
workarea=
for _ in $(seq 1 300); do
  workarea=$(xprop -root -notype _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
  [ "$workarea" == "$wanted_workarea" ] && break
  sleep 0.1
done
if [ "$workarea" != "$wanted_workarea" ]; then
  echo "FAIL: $wm did not come up with its work area (got \"$workarea\")"; cat "$runtime"/*.log
  exit 1
fi
echo "$wm on $DISPLAY, work area $workarea"

# -- reading windows --------------------------------------------------------
# A viewable client window by its exact title, waited for.
find_window() {
  local title=$1 window
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 1 150); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}
# The value of a string property, without quotes.
text_property() { xprop -id "$1" -notype "$2" 2>/dev/null | sed -n "s/^$2 = \"\\(.*\\)\"\$/\\1/p"; }
atoms() { xprop -id "$1" -notype "$2" 2>/dev/null | sed -n "s/^$2 = //p" | tr -d ' ' | tr ',' '\n'; }
has_atom() { atoms "$1" "$2" | grep -qx "$3"; }
# The frame's rectangle: the client's place on the root less the frame extents.
frame_rect() {
  local x y w h l r t b
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
  read -r l r t b < <(xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p' | tr -d ',')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# _MOTIF_WM_HINTS: flags, functions, decorations.
motif() { xprop -id "$1" -notype _MOTIF_WM_HINTS | sed -n 's/^_MOTIF_WM_HINTS = //p' | tr -d ','; }
check_title() {
  expect "$2: _NET_WM_NAME" "$(text_property "$1" _NET_WM_NAME)" "$2"
  # openbox announces the title it draws; mutter only one that differs.
  if [ "$wm" == "openbox" ]; then
    expect "$2: the title openbox draws (_NET_WM_VISIBLE_NAME)" "$(text_property "$1" _NET_WM_VISIBLE_NAME)" "$2"
  else
    expect "$2: no other title drawn (_NET_WM_VISIBLE_NAME)" "$(text_property "$1" _NET_WM_VISIBLE_NAME)" ""
  fi
}
# check_fixed_size WINDOW NAME [minimise]: the last word where the window
# is to be offered minimising.
check_fixed_size() {
  local minimise=${3:-}
  local hints
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  local min max
  min=$(echo "$hints" | sed -n 's/.*minimum size: *//p')
  max=$(echo "$hints" | sed -n 's/.*maximum size: *//p')
  if [ -n "$min" ] && [ "$min" == "$max" ]; then pass "$2: minimum = maximum size ($min)"
  else fail "$2: minimum size \"$min\", maximum \"$max\""; fi
  local actions=(_NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT)
  # openbox offers minimising on every window, whatever the hints ask.
  [ "$wm" == "mutter" ] && [ -z "$minimise" ] && actions+=(_NET_WM_ACTION_MINIMIZE)
  for action in "${actions[@]}"; do
    if has_atom "$1" _NET_WM_ALLOWED_ACTIONS "$action"; then fail "$2: the window manager allows $action"
    else pass "$2: no $action"; fi
  done
  if [ -n "$minimise" ]; then
    has_atom "$1" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_MINIMIZE && pass "$2: can be minimised" ||
      fail "$2: no _NET_WM_ACTION_MINIMIZE"
  fi
  has_atom "$1" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_CLOSE && pass "$2: can be closed" ||
    fail "$2: no _NET_WM_ACTION_CLOSE"
  # Motif functions 8 minimize, 16 maximize; decorations 32 minimize, 64 maximize.
  local flags functions decorations
  read -r flags functions decorations _ < <(motif "$1")
  if [ -z "$flags" ] || (( (flags & 3) != 3 )); then fail "$2: no Motif functions and decorations ($(motif "$1"))"
  elif [ -n "$minimise" ]; then
    if (( (functions & 0x10) != 0 || (decorations & 0x40) != 0 || (functions & 0x20) == 0 ||
          (functions & 0x08) == 0 || (decorations & 0x20) == 0 )); then
      fail "$2: Motif hints do not offer closing and minimising alone (functions $functions, decorations $decorations)"
    else pass "$2: Motif hints: close and minimize, no maximize"; fi
  elif (( (functions & 0x18) != 0 || (decorations & 0x60) != 0 || (functions & 0x20) == 0 )); then
    fail "$2: Motif hints offer more than closing (functions $functions, decorations $decorations)"
  else pass "$2: Motif hints: close, no minimize or maximize"; fi
}
# The desktop entry's id where GNOME Shell and KDE read it, and the class.
check_desktop_id() {
  [ -z "$desktop_id" ] && return
  expect "$2: _GTK_APPLICATION_ID" "$(text_property "$1" _GTK_APPLICATION_ID)" "$desktop_id"
  expect "$2: _KDE_NET_WM_DESKTOP_FILE" "$(text_property "$1" _KDE_NET_WM_DESKTOP_FILE)" "$desktop_id"
  expect "$2: WM_CLASS" "$(xprop -id "$1" -notype WM_CLASS | sed -n 's/^WM_CLASS = //p')" '"house-console", "house-console"'
}
# The client windows from bottom to top, as the window manager stacks them.
stacking() { xprop -root -notype _NET_CLIENT_LIST_STACKING | sed -n 's/^_NET_CLIENT_LIST_STACKING[^#]*# //p' | tr -d ' ' | tr ',' '\n'; }
# above UPPER LOWER: UPPER stands higher in the stacking than LOWER.
above() {
  local order upper lower
  order=$(stacking)
  upper=$(echo "$order" | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1)
  lower=$(echo "$order" | grep -n -x "$(printf '0x%x' "$2")" | cut -d: -f1)
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}
# Waits until UPPER stands above LOWER.
comes_above() {
  for _ in $(seq 1 100); do
    above "$1" "$2" && return 0
    sleep 0.1
  done
  return 1
}
# The icon a window hands the window manager for its title bar, task list
# and window switcher (_NET_WM_ICON): one line per picture, its size and the
# share of its pixels that are opaque, in per cent.
icon_pictures() {
  xprop -id "$1" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON 2>/dev/null | /usr/bin/python3 -c '
import sys
text = sys.stdin.read().partition("=")[2]
values = [int(v) for v in text.replace("\n", " ").split(",") if v.strip()]
at = 0
while at + 2 <= len(values):
    width, height = values[at], values[at + 1]
    pixels = values[at + 2:at + 2 + width * height]
    at += 2 + width * height
    opaque = sum(1 for pixel in pixels if pixel >> 24 == 255)
    print(f"{width}x{height} {100 * opaque // max(1, width * height)}")
'
}
# The house, at every size from a title bar's to a window switcher's, and no
# larger picture: the window manager scales the nearest one.
check_icon() {
  local pictures size opaque
  pictures=$(icon_pictures "$1")
  expect "$2: icon sizes (_NET_WM_ICON)" "$(echo "$pictures" | cut -d' ' -f1 | tr '\n' ' ')" \
    "16x16 24x24 32x32 48x48 64x64 "
  while read -r size opaque; do
    [ -z "$size" ] && continue
    # The house covers some 40 % of its square; a blank picture none.
    if (( opaque >= 25 )); then pass "$2: icon at $size drawn ($opaque % opaque)"
    else fail "$2: icon at $size only $opaque % opaque"; fi
  done <<<"$pictures"
}
# A click at a point of a window's client area, through XTEST.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }
# Closing as the user does through the window manager: the window is made
# the active one and openbox's Alt+F4 closes it.
# openbox's Alt+F4 closes the window with the keyboard focus, which follows
# the activation a moment later: the keys wait for it.
wm_close() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  for _ in $(seq 1 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ] && break
    sleep 0.1
  done
  if [ "$wm" == "mutter" ]; then
    # XTEST input stays inside XWayland; mutter's key bindings hear only its
    # own seat.
    /usr/bin/python3 "$here/x_desktop.py" mutter-keys alt+F4
  else
    xdotool key --clearmodifiers alt+F4
  fi
}

# -- the console ------------------------------------------------------------
"$program" >"$runtime/program.log" 2>&1 &
pid=$!
if ! console=$(find_window "$console_title"); then
  echo "FAIL: no window \"$console_title\" appeared"; cat "$runtime/program.log"
  exit 1
fi
check_title "$console" "$console_title"
rect=
for _ in $(seq 1 150); do
  rect=$(frame_rect "$console")
  [ "$rect" == "$workarea" ] && break
  sleep 0.1
done
expect "console: frame (x y width height) = work area" "$rect" "$workarea"
check_fixed_size "$console" "console" minimise
check_icon "$console" "console"
check_desktop_id "$console" "console"
# Nothing the console draws is read by Qt's image plug-ins: none is loaded.
expect "console: image plug-ins loaded" "$(grep -o '/imageformats/[^/]*$' "/proc/$pid/maps" | sort -u | tr '\n' ' ')" ""
# A request to resize it (as a pager or a script makes it) leaves it as it is.
xdotool windowsize "$console" 600 400
sleep 0.3
expect "console: frame after a request for 600 x 400" "$(frame_rect "$console")" "$workarea"

# -- a device dialog, opened by a click on the Kitchen's fan widget ----------
# The Kitchen panel stands at (24, 296) of the client area, its fan widget at
# (240, 4) in it, 65 x 25.
click "$console" $((24 + 240 + 32)) $((296 + 4 + 12))
if dialog=$(find_window "Fan Control"); then
  check_title "$dialog" "Fan Control"
  has_atom "$dialog" _NET_WM_STATE _NET_WM_STATE_ABOVE &&
    fail "Fan Control: above every other program (_NET_WM_STATE_ABOVE)" ||
    pass "Fan Control: not above every other program (no _NET_WM_STATE_ABOVE)"
  comes_above "$dialog" "$console" && pass "Fan Control: stacked above its console" ||
    fail "Fan Control: not above the console (stacking $(stacking | tr '\n' ' '))"
  check_fixed_size "$dialog" "Fan Control"
  check_icon "$dialog" "Fan Control"
  check_desktop_id "$dialog" "Fan Control"
  # Another program's window over the dialog, made the active one.
  xmessage -title "Another program" -geometry 500x400+100+100 "another program's window" >/dev/null 2>&1 &
  other_pid=$!
  if other=$(find_window "Another program"); then
    xdotool windowactivate "$other" >/dev/null 2>&1
    comes_above "$other" "$dialog" && pass "Fan Control: another program's active window stacks above it" ||
      fail "Fan Control: stays above another program's active window (stacking $(stacking | tr '\n' ' '))"
    above "$dialog" "$console" && pass "Fan Control: still above its console" ||
      fail "Fan Control: below its console with another program active (stacking $(stacking | tr '\n' ' '))"
    # A click on the locked console brings the dialog back, over both.
    click "$console" 300 $((528 + 10))
    comes_above "$dialog" "$other" && pass "Fan Control: a click on its console brings it back above the other program" ||
      fail "Fan Control: still below the other program after a click on its console (stacking $(stacking | tr '\n' ' '))"
  else
    fail "xmessage showed no window"
  fi
  kill "$other_pid" 2>/dev/null; wait "$other_pid" 2>/dev/null
  transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
  if [ -n "$transient" ] && [ $((transient)) -eq $((console)) ]; then pass "Fan Control: transient for the console"
  else fail "Fan Control: WM_TRANSIENT_FOR is \"$transient\", the console is $console"; fi
  wm_close "$dialog"
  gone "$dialog" && pass "Fan Control: closed through the window manager" ||
    fail "Fan Control: still shown after Alt+F4 (focus on $(xdotool getwindowfocus 2>/dev/null), dialog $dialog, console $console)"
else
  fail "a click on the Kitchen's fan widget opened no \"Fan Control\" window"
fi

# -- a help screen, opened by "Command system help" (600, 304, 129 x 25) -----
click "$console" $((600 + 64)) $((304 + 12))
if help=$(find_window "Command System Help Screen"); then
  check_title "$help" "Command System Help Screen"
  has_atom "$help" _NET_WM_STATE _NET_WM_STATE_ABOVE && fail "the help screen stays on top" ||
    pass "Command System Help Screen: not above the others"
  has_atom "$help" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_RESIZE && pass "Command System Help Screen: sizeable" ||
    fail "Command System Help Screen: cannot be resized"
else
  fail "a click on \"Command system help\" opened no \"Command System Help Screen\" window"
fi

# -- closing the console through the window manager ends the program ---------
wm_close "$console"
for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "house-console still running 20 s after Alt+F4 on its console"
else
  wait "$pid"
  status=$?
  pid=
  expect "house-console's exit status after its console was closed" "$status" "0"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"; echo "-- program output:"; cat "$runtime/program.log"
  exit 1
fi
echo "all window-manager checks passed"
