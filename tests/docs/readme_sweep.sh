#!/bin/sh
# The README's worked sweep runs as printed: its commands, run from a folder
# where build/ is this build, print the rows the README shows and draw the
# chart (into a scratch copy of docs/, so the checked-in picture is untouched).
SOURCE=$1
BUILD=$2
WORK=$(mktemp -d) || exit 1
trap 'rm -rf "$WORK"' EXIT INT TERM
fail() { echo "FAIL: $*"; exit 1; }

ln -s "$BUILD" "$WORK/build"
mkdir "$WORK/docs"
README=$SOURCE/README.md

# The first command spans two lines; its output is the block after it.
command=$(sed -n '/^build\/veq-batch --kind swp-zoning .*--sweep Npick/,/| cut /p' "$README")
[ -n "$command" ] || fail "no sweep command in the README"
sed -n '/^kind,Nz,Nch,Npick/,/^```/p' "$README" | sed '$d' >"$WORK/expected"
(cd "$WORK" && sh -c "$command") >"$WORK/printed" || fail "the sweep command failed"
diff "$WORK/expected" "$WORK/printed" || fail "the sweep prints other rows than the README shows"

# The zoned design's two figures, closed form and every zone's walk paid.
command=$(sed -n '/^build\/veq-batch --kind swp-zoning --set Nz=4/,/| cut /p' "$README")
[ -n "$command" ] || fail "no zoned throughput command in the README"
sed -n '/^ordersPerHour,simOrdersPerHourAllZones/,/^```/p' "$README" | sed '$d' >"$WORK/expected"
(cd "$WORK" && sh -c "$command") >"$WORK/printed" 2>/dev/null || fail "the zoned throughput command failed"
diff "$WORK/expected" "$WORK/printed" || fail "the zoned design prints other figures than the README shows"

charts=$(grep -E '^build/veq-(batch|chart) .*/tmp/sweep.csv' "$README" | sed "s#/tmp/sweep.csv#$WORK/sweep.csv#g")
[ "$(printf '%s\n' "$charts" | wc -l)" = 2 ] || fail "no chart commands in the README"
(cd "$WORK" && sh -c "$charts") || fail "the chart commands failed"
[ -s "$WORK/docs/sweep.png" ] || fail "no chart drawn"
cmp -s "$WORK/docs/sweep.png" "$SOURCE/docs/sweep.png" || echo "note: docs/sweep.png differs from a fresh drawing"
echo "PASS: the README's sweep and chart run as printed"
