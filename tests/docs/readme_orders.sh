#!/bin/sh
# The README's "Your own orders" examples run as printed: each command of its
# sh blocks prints exactly the block that follows it (the same seed gives the
# same digits on any machine and any number of threads).
SOURCE=$1
BUILD=$2
WORK=$(mktemp -d) || exit 1
trap 'rm -rf "$WORK"' EXIT INT TERM
fail() { echo "FAIL: $*"; exit 1; }

ln -s "$BUILD" "$WORK/build"
ln -s "$SOURCE/examples" "$WORK/examples"
# Command i goes to cmd.i, the i-th printed block to out.i.
awk -v dir="$WORK" '
  /^## / { inside = ($0 == "## Your own orders") }
  !inside { next }
  /^```sh$/ { block = "sh"; next }
  /^```$/ && block == "" { block = "out"; printed++; next }
  /^```$/ { block = ""; next }
  block == "sh" { commands++; print > (dir "/cmd." commands) }
  block == "out" { print > (dir "/out." printed) }
' "$SOURCE/README.md"
[ -f "$WORK/cmd.1" ] || fail "no command in the README's \"Your own orders\""
i=1
while [ -f "$WORK/cmd.$i" ]; do
  [ -f "$WORK/out.$i" ] || fail "command $i has no printed block: $(cat "$WORK/cmd.$i")"
  (cd "$WORK" && sh "$WORK/cmd.$i") >"$WORK/printed.$i" || fail "command $i failed: $(cat "$WORK/cmd.$i")"
  diff "$WORK/out.$i" "$WORK/printed.$i" || fail "command $i prints otherwise than the README shows: $(cat "$WORK/cmd.$i")"
  i=$((i + 1))
done
echo "PASS: the README's $((i - 1)) order-history commands run as printed"
