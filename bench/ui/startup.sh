#!/bin/sh
# Start-up time to the first painted window, and peak memory once it is up:
# veq against a minimal Qt main window with a menu bar, side by side on one
# private Xvfb, measured from outside by the same probe (X DAMAGE events and
# /proc/<pid>/status VmHWM). Runs alternate between the two programs after
# one discarded warm-up run each (font and plugin caches).
#
#   startup.sh <build dir>
set -u
BUILD=${1:-build}
RUNS=10
VEQ=$BUILD/veq
MINIMAL=$BUILD/bench/ui/veq_minimal_window
PROBE=$BUILD/bench/ui/veq_startup_probe

for f in "$VEQ" "$MINIMAL" "$PROBE"; do
  [ -x "$f" ] || { echo "startup: $f is missing (build first)"; exit 1; }
done
if ! command -v Xvfb >/dev/null; then
  echo "startup: Xvfb is not installed; skipped"
  exit 0
fi

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Xvfb chooses a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
i=0
while [ ! -s "$WORK/display" ]; do
  i=$((i + 1))
  if [ $i -gt 100 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
    cat "$WORK/xvfb.log"
    echo "startup: Xvfb did not start"
    exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(cat "$WORK/display")
export DISPLAY
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM

measure() {  # name program
  out=$("$PROBE" -- "$2") || { echo "startup: measuring $2 failed"; exit 1; }
  echo "$out" | sed -n 's/.*first_paint_ms=\([0-9.]*\).*/\1/p' >>"$WORK/$1.paint"
  echo "$out" | sed -n 's/.*peak_rss_kb=\([0-9]*\).*/\1/p' >>"$WORK/$1.rss"
}

measure warmup "$MINIMAL"
measure warmup "$VEQ"
i=1
while [ $i -le $RUNS ]; do
  if [ $((i % 2)) = 1 ]; then
    measure minimal "$MINIMAL"
    measure veq "$VEQ"
  else
    measure veq "$VEQ"
    measure minimal "$MINIMAL"
  fi
  i=$((i + 1))
done

median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
VEQ_MS=$(median "$WORK/veq.paint")
MIN_MS=$(median "$WORK/minimal.paint")
VEQ_KB=$(median "$WORK/veq.rss")
MIN_KB=$(median "$WORK/minimal.rss")

awk -v runs=$RUNS -v vm="$VEQ_MS" -v mm="$MIN_MS" -v vk="$VEQ_KB" -v mk="$MIN_KB" 'BEGIN {
  printf "Start-up to first painted window, median of %d runs on Xvfb\n", runs
  printf "  veq                      %7.1f ms\n", vm
  printf "  minimal Qt main window   %7.1f ms\n", mm
  r = vm / mm
  printf "  ratio                    %7.2f    (goal <= 1.30: %s)\n", r, (r <= 1.3 ? "met" : "MISSED")
  printf "Peak resident memory (VmHWM) 0.5 s after the first paint, median\n"
  printf "  veq                      %7.1f MB\n", vk / 1024
  printf "  minimal Qt main window   %7.1f MB\n", mk / 1024
  r = vk / mk
  printf "  ratio                    %7.2f    (goal <= 1.30: %s)\n", r, (r <= 1.3 ? "met" : "MISSED")
}'
