#!/usr/bin/env bash
# house-console where it has no display, and its command line: each case is
# the environment and arguments a person starts it with, and the exit status
# and the exact standard output and standard error they then see. None may
# end in Qt's abort (status 134, "Aborted", a core file).
# usage: no-display.sh HOUSE_CONSOLE VERSION
set -u
program=$1
version=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/house-nodisplay.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
cd "$work" || exit 1
ulimit -c unlimited 2>/dev/null

# An X display number no server listens on: neither its socket file nor its
# abstract socket exists.
dead=4711
while [ -e "/tmp/.X11-unix/X$dead" ] || grep -q "/tmp/.X11-unix/X$dead\$" /proc/net/unix 2>/dev/null; do
  dead=$((dead + 1))
done

way_out="start it in a desktop session, or use house-shell for the console without a window"
usage="Usage: house-console [--help | --version | --mqtt URL [MQTT options]]"
failures=0

# check NAME STATUS STDOUT_FIRST_LINE STDERR -- ENV_ASSIGNMENTS... -- ARGS...
# The program runs with DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM and
# XDG_SESSION_TYPE removed, then the case's assignments added.
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4
  shift 4
  [ "${1:-}" = -- ] && shift
  local assignments=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do assignments+=("$1"); shift; done
  [ "${1:-}" = -- ] && shift
  rm -f core core.*
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${assignments[@]}" \
    timeout -s KILL 60 "$program" "$@" >out 2>err
  local status=$?
  local first_out
  first_out=$(head -n 1 out)
  local problems=()
  [ "$status" -eq "$want_status" ] || problems+=("status $status, not $want_status")
  [ "$first_out" = "$want_out" ] || problems+=("standard output begins '$first_out', not '$want_out'")
  [ "$(cat err)" = "$want_err" ] || problems+=("standard error is '$(cat err)', not '$want_err'")
  [ "$(wc -l <err)" -le 1 ] || problems+=("more than one line on standard error")
  grep -qi abort err && problems+=("standard error speaks of an abort")
  compgen -G "core*" >/dev/null && problems+=("a core file was written")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name"
  else
    for p in "${problems[@]}"; do echo "FAIL: $name: $p"; done
    failures=$((failures + 1))
  fi
}

check "no display at all" 1 "" \
  "house-console: cannot open a display (DISPLAY is not set); $way_out"
check "no display, --help" 0 "$usage" "" -- -- --help
check "no display, --version" 0 "house-console $version" "" -- -- --version
check "an unknown option" 2 "" "house-console: unknown option '--bogus'; try --help" -- -- --bogus
check "an unknown option before --help" 2 "" "house-console: unknown option '--bogus'; try --help" -- -- --bogus --help
check "Qt's -platform is not an option of the console" 2 "" \
  "house-console: unknown option '-platform'; try --help" -- -- -platform offscreen
check "--mqtt without its URL" 2 "" "house-console: option '--mqtt' needs a value; try --help" -- -- --mqtt
check "a password in the broker's URL" 2 "" \
  "house-console: the MQTT password does not belong on the command line; use --mqtt-password-file FILE or HOUSE_MQTT_PASSWORD" \
  -- -- --mqtt mqtt://user:secret@127.0.0.1
check "a file name" 2 "" "house-console: unexpected argument 'house.txt' (it takes no files); try --help" \
  -- -- house.txt
check "a session restored without a display" 1 "" \
  "house-console: cannot open a display (DISPLAY is not set); $way_out" -- -- -session 1a2b3c
check "DISPLAY names no X server" 1 "" \
  "house-console: cannot open a display (no X server answers on DISPLAY=:$dead); $way_out" -- DISPLAY=":$dead"
check "DISPLAY set but empty" 1 "" \
  "house-console: cannot open a display (DISPLAY is not set); $way_out" -- DISPLAY=
check "xcb asked for, no display" 1 "" \
  "house-console: cannot open a display (DISPLAY is not set); $way_out" -- QT_QPA_PLATFORM=xcb
check "a Wayland session whose compositor is gone" 1 "" \
  "house-console: cannot open a display (DISPLAY is not set, and no Wayland compositor answers on WAYLAND_DISPLAY=wayland-gone); $way_out" \
  -- XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-gone XDG_RUNTIME_DIR="$work/runtime"
check "wayland asked for, no compositor" 1 "" \
  "house-console: cannot open a display (no Wayland compositor answers on WAYLAND_DISPLAY=wayland-0); $way_out" \
  -- QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work/runtime"

# Output that cannot be written is a failure, not a success.
for option in --help --version; do
  env -u DISPLAY "$program" "$option" >/dev/full 2>err
  status=$?
  if [ "$status" -eq 1 ] && [ "$(cat err)" = "house-console: cannot write output: No space left on device" ]; then
    echo "ok: $option into a full disk"
  else
    echo "FAIL: $option into /dev/full: status $status, standard error '$(cat err)'"
    failures=$((failures + 1))
  fi
done

# A platform the user names that needs no display is taken as it is: the
# console starts and keeps running until it is stopped.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
  timeout -s TERM 3 "$program" >out 2>err
status=$?
if [ "$status" -eq 124 ]; then
  echo "ok: offscreen needs no display"
else
  echo "FAIL: on the offscreen platform the console ended by itself with status $status: $(cat err)"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
