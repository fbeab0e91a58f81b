# Sourced by the test scripts that need an X display of their own (bash).
# start_xvfb FOLDER: starts Xvfb on a free display number, which the server
# picks itself and writes to FOLDER/display (-displayfd: two tests started
# together never share a display, as xvfb-run -a can let them). Sets
# xvfb_pid and xvfb_display (":N"); returns 1, with the server's log on
# standard output, if it did not start. The caller kills xvfb_pid.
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
