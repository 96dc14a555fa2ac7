#!/bin/sh
# Opens the window; without a display, says so and runs the batch tool on the example.
BUILD=${1:-build}
if "$BUILD/veq" --check-display 2>/dev/null; then
  exec "$BUILD/veq"
fi
echo "No display found: running veq-batch on examples/scenarios.csv instead."
"$BUILD/veq-batch" examples/scenarios.csv
# The example holds one row that fails its check on purpose (exit status 1).
[ $? -le 1 ]
