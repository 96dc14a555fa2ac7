#!/bin/sh
# Opens the window; without a display, says so and runs the batch tool on the example.
BUILD=${1:-build}
if [ -x "$BUILD/veq" ] && "$BUILD/veq" --check-display 2>/dev/null; then
  exec "$BUILD/veq"
fi
if [ -x "$BUILD/veq" ]; then
  echo "No display found: running veq-batch on examples/scenarios.csv instead."
fi
exec "$BUILD/veq-batch" examples/scenarios.csv
