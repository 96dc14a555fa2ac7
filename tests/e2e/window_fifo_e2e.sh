#!/bin/sh
# End-to-end: `veq FIFO` on a private X server. A named pipe with no writer
# must not stop the program in open(): the window appears, painted, and the
# load's warning box names the pipe; answering it and closing the window ends
# the program cleanly.
#
#   window_fifo_e2e.sh <veq> <veq_x11_probe>
set -u
VEQ=$1
PROBE=$2
PATTERN='^Windows VEQ \(2\.00\) - SOP w/o Zoning$'
BOX='^Load Input Data File\.\.\.$'

. "$(dirname "$0")/window_session.sh"
start_window_display 1280x1024

mkfifo "$WORK/pipe.dat" || fail "cannot make a named pipe"
"$VEQ" "$WORK/pipe.dat" >"$WORK/veq.log" 2>&1 &
VEQ_PID=$!

# The warning box comes while the program runs its own event loop, so the
# window behind it is mapped and painted too.
BOX_ID=$(timeout 20 xdotool search --sync --onlyvisible --name "$BOX" 2>/dev/null | head -n 1)
[ -n "$BOX_ID" ] || fail "no warning box \"Load Input Data File...\" within 20 s: the program waits on the pipe"
WID=$(timeout 20 xdotool search --sync --onlyvisible --name "$PATTERN" 2>/dev/null | head -n 1)
[ -n "$WID" ] || fail "no visible main window within 20 s"
n=0
while :; do
  got=$("$PROBE" pixel "$WID" 2 240)
  [ "$got" = FFFF80 ] && break
  n=$((n + 1))
  [ $n -gt 100 ] && fail "window background at (2, 240) is $got, expected FFFF80"
  sleep 0.1
done

# Closing the box answers its only button; the window then closes as usual.
"$PROBE" close "$BOX_ID" || fail "could not close the warning box"
n=0
while xdotool search --onlyvisible --name "$BOX" >/dev/null 2>&1; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "the warning box is still shown 10 s after it was closed"
  sleep 0.1
done
close_window "$PROBE" "$WID" "the program"
echo "PASS: veq on a named pipe shows its window and the warning box at once, and ends cleanly"
