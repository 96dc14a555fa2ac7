#!/bin/sh
# Runs every benchmark program that the build produced.
BUILD=${1:-build}
status=0
for b in "$BUILD"/bench/veq_bench_* "$BUILD"/bench/*/veq_bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
for s in bench/*.sh; do
  [ -f "$s" ] || continue
  echo "== $(basename "$s")"
  sh "$s" "$BUILD" || status=1
done
exit $status
