# Sourced by the end-to-end scripts: a temporary folder removed on exit, with
# the program and the private X server they started stopped first. The script
# that sources it defines fail().
WORK=$(mktemp -d)
# The program keeps window places and folders in its settings: here, not in
# the user's own.
XDG_CONFIG_HOME=$WORK/config
export XDG_CONFIG_HOME
XVFB_PID=
VEQ_PID=
cleanup() {
  if [ -n "$VEQ_PID" ]; then kill "$VEQ_PID" 2>/dev/null; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# start_xvfb <width>x<height>: Xvfb chooses a free display number itself and
# writes it once it accepts clients, so parallel runs never collide. Without
# -noreset the server resets whenever its last client leaves and drops a client
# that connects meanwhile, as the program does right after --check-display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1"x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  i=0
  while [ ! -s "$WORK/display" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then cat "$WORK/xvfb.log"; fail "Xvfb did not start"; fi
    sleep 0.1
  done
  DISPLAY=:$(cat "$WORK/display")
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# close_window <probe> <window id> <what>: asks the window to close as a
# window manager's close button does, then waits up to 10 s for the program
# ($VEQ_PID) to end, and with status 0.
close_window() {
  "$1" close "$2" || fail "could not ask the window to close"
  i=0
  while kill -0 "$VEQ_PID" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "$3 still runs 10 s after its window was closed"
    sleep 0.1
  done
  wait "$VEQ_PID"
  status=$?
  VEQ_PID=
  [ $status = 0 ] || fail "$3 ended with status $status"
}
