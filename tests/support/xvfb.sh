# Sourced by the test scripts that need an X display of their own (bash).
# start_xvfb FOLDER: starts Xvfb on a free display number, which the server
# picks itself and writes to FOLDER/display (-displayfd: two tests started
# together never share a display, as xvfb-run -a can let them). Sets
# xvfb_pid and xvfb_display (":N"); returns 1, with the server's log on
# standard output, if it did not start. The caller kills xvfb_pid (x_session
# below does that for the tests that use it).
start_xvfb() {
  local folder=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$folder/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$folder/display" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$folder/xvfb.log"
    return 1
  fi
  xvfb_display=":$(head -n1 "$folder/display")"
}

# require_tools TOOL...: ends the test as skipped (77), naming what is not
# installed, when one of the tools is missing.
require_tools() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]} (scripts/install-deps.sh test installs them)"
    exit 77
  fi
}

# x_session NAME: a private folder ($x_runtime) and an X server of the test's
# own on it ($xvfb_display); ends the test with 1 if the server does not
# start. At exit, stop_test_processes runs if the test defines it, then the
# processes added to x_stop_at_exit stop, the last added first, then the
# server, and the folder goes.
x_stop_at_exit=()
x_session() {
  x_runtime=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || exit 1
  chmod 700 "$x_runtime"
  trap x_session_end EXIT
  start_xvfb "$x_runtime"
  local started=$?
  x_server_pid=$xvfb_pid
  [ "$started" -eq 0 ] || exit 1
}
x_session_end() {
  declare -F stop_test_processes >/dev/null && stop_test_processes
  local i process
  for ((i = ${#x_stop_at_exit[@]} - 1; i >= 0; i--)); do
    process=${x_stop_at_exit[i]}
    kill "$process" 2>/dev/null && wait "$process" 2>/dev/null
  done
  [ -n "${x_server_pid:-}" ] && kill "$x_server_pid" 2>/dev/null && wait "$x_server_pid" 2>/dev/null
  rm -rf "$x_runtime"
}
