#!/bin/sh
# Runs each fuzz target for a set time: fuzz.sh <build dir> <seconds> <target>...
# The stored corpus (fuzz/corpus/<target>) seeds each run; new inputs go to
# <build dir>/corpus/<target> and a finding to <build dir>/findings/.
set -e
dir=$1
seconds=$2
shift 2
status=0
for target in "$@"; do
  mkdir -p "$dir/corpus/$target" "$dir/findings"
  log="$dir/fuzz-$target.log"
  echo "fuzz_$target: $seconds s"
  # The run target checks that a run takes under a second of processor time;
  # the wall-clock limit only catches a hang on a busy machine.
  if ! "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$target-" "$dir/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz_$target: FINDING, see $log and $dir/findings/"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$target: ${runs:-?} executions, corpus $(ls "$dir/corpus/$target" | wc -l) new + $(ls "fuzz/corpus/$target" | wc -l) stored inputs"
done
exit $status
