#!/bin/sh
# End-to-end: the program on a private X server. Finds its window by the
# caption, checks where it sits and that it is painted, closes it the way a
# window manager's close button does, and checks that the program ends cleanly.
#
#   window_e2e.sh <veq> <veq_x11_probe>
set -u
VEQ=$1
PROBE=$2
CAPTION='Windows VEQ (2.00) - SOP w/o Zoning'
PATTERN='^Windows VEQ \(2\.00\) - SOP w/o Zoning$'
SCREEN_W=1280
SCREEN_H=1024

. "$(dirname "$0")/window_session.sh"
start_window_display ${SCREEN_W}x${SCREEN_H}

"$VEQ" >"$WORK/veq.log" 2>&1 &
VEQ_PID=$!

WID=$(timeout 20 xdotool search --sync --onlyvisible --name "$PATTERN" 2>/dev/null | head -n 1)
[ -n "$WID" ] || fail "no visible window titled \"$CAPTION\" within 20 s"
NAME=$(xdotool getwindowname "$WID")
[ "$NAME" = "$CAPTION" ] || fail "caption is \"$NAME\""

# Identity: WM_CLASS is the class the desktop entry names, and the window
# carries an icon; outside an installation it is the built-in one, rendered
# at the window system's default sizes.
ENTRY=$(dirname "$0")/../../packaging/org.example.Veq.desktop
WM_CLASS=$("$PROBE" wmclass "$WID") || fail "the window has no WM_CLASS"
[ "$WM_CLASS" = "veq $(sed -n 's/^StartupWMClass=//p' "$ENTRY")" ] ||
  fail "WM_CLASS \"$WM_CLASS\" does not match the desktop entry's StartupWMClass"
# The window takes its icon just after its first paint: wait for it a little.
n=0
until ICON=$("$PROBE" icon "$WID" 2>/dev/null) && [ -n "$ICON" ]; do
  n=$((n + 1))
  [ $n -gt 50 ] && fail "the window has no icon"
  sleep 0.1
done
[ "$(echo "$ICON" | cut -d' ' -f1 | sort | tr '\n' ' ')" = "128x128 16x16 32x32 64x64 " ] ||
  fail "the window's icon is not the built-in one: $ICON"
echo "$ICON" | grep -q '^64x64 FFFF80$' || fail "the icon's centre is not the icon's light yellow: $ICON"

# Painted: the window's light-yellow background left of the input frames
# (x = 2 px), and the empty input pane in the window colour at its middle.
expect_pixel() {  # x y colour what
  n=0
  while :; do
    got=$("$PROBE" pixel "$WID" "$1" "$2")
    [ "$got" = "$3" ] && return 0
    n=$((n + 1))
    [ $n -gt 100 ] && fail "$4 at ($1, $2) is $got, expected $3"
    sleep 0.1
  done
}
expect_pixel 2 240 FFFF80 "window background"
expect_pixel 465 100 FFFFFF "input pane"

# No window manager, so no frame: the window is 9600 x 7200 twips (640 x 480
# pixels), centred on the screen.
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "window size ${WIDTH}x${HEIGHT}, expected 640x480"
[ "$X" = $(((SCREEN_W - 640) / 2)) ] && [ "$Y" = $(((SCREEN_H - 480) / 2)) ] ||
  fail "window at $X,$Y, expected centred at $(((SCREEN_W - 640) / 2)),$(((SCREEN_H - 480) / 2))"

close_window "$PROBE" "$WID" "the program"
echo "PASS: window \"$CAPTION\" found, painted, centred at 640x480, closed; exit status 0"
