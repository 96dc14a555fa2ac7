#!/bin/sh
# The README's simulation example runs as printed: the same seed gives the
# same digits on any machine and any number of threads.
SOURCE=$1
BUILD=$2
WORK=$(mktemp -d) || exit 1
trap 'rm -rf "$WORK"' EXIT INT TERM
fail() { echo "FAIL: $*"; exit 1; }

ln -s "$BUILD" "$WORK/build"
README=$SOURCE/README.md
command=$(grep -E '^build/veq-batch .*--simulate .*\| cut ' "$README" | head -n 1)
[ -n "$command" ] || fail "no simulation command in the README"
sed -n '/^Nz,travelTime,simTravelTime,simTravelTimeCi/,/^```/p' "$README" | sed '$d' >"$WORK/expected"
(cd "$WORK" && sh -c "$command") >"$WORK/printed" || fail "the simulation command failed"
diff "$WORK/expected" "$WORK/printed" || fail "the simulation prints other rows than the README shows"
echo "PASS: the README's simulation runs as printed"
