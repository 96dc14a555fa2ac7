#!/bin/sh
# End-to-end: `veq --explore FILE` on a private X server, as the menu entry's
# Explore Designs... action starts it. The window opens with the file loaded,
# the Explore Designs window beside it; closing the window ends the program.
#
#   explore_e2e.sh <veq> <veq_x11_probe> <input data file>
set -u
VEQ=$1
PROBE=$2
FILE=$3
CAPTION='Windows VEQ (2.00) - SWP w Zoning'

. "$(dirname "$0")/window_session.sh"
start_window_display 1600x1024

"$VEQ" --explore "$FILE" >"$WORK/veq.log" 2>&1 &
VEQ_PID=$!

EXPLORER=$(timeout 20 xdotool search --sync --onlyvisible --name '^Explore Designs$' 2>/dev/null | head -n 1)
[ -n "$EXPLORER" ] || fail "no visible window titled \"Explore Designs\" within 20 s"
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Windows VEQ \(2\.00\) - SWP w Zoning$' 2>/dev/null | head -n 1)
[ -n "$WID" ] || fail "no visible window titled \"$CAPTION\" (the file loaded) within 20 s"

close_window "$PROBE" "$WID" "the program"
echo "PASS: \"$CAPTION\" and \"Explore Designs\" shown; closed; exit status 0"
