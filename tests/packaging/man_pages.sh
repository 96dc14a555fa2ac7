#!/bin/sh
# The manual pages: they render without a warning, name every option their
# program's --help shows, and their examples run as printed (each command of
# an EXAMPLES block, with the installed examples' folder read from the source
# tree and the programs from the build).
#
#   man_pages.sh <build dir> <source dir>
set -u
BUILD=$1
SOURCE=$2
PAGES=$SOURCE/packaging/man
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v man >/dev/null || { echo "SKIP: man is not installed"; exit 77; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

for program in veq veq-batch veq-chart; do
  page=$PAGES/$program.1
  MANWIDTH=80 man --warnings -l "$page" >"$WORK/$program.txt" 2>"$WORK/warnings" || fail "man cannot render $page"
  [ -s "$WORK/warnings" ] && fail "$program.1 renders with warnings: $(cat "$WORK/warnings")"
  # Every long option of --help is described; the developers' options are not.
  env -u DISPLAY "$BUILD/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u >"$WORK/options"
  [ -s "$WORK/options" ] || fail "$program --help names no option"
  while read -r option; do
    grep -q -- "^ *\(-[a-z], \)\?$option\\b" "$WORK/$program.txt" || fail "$program.1 does not describe $option"
  done <"$WORK/options"
  for hidden in --screenshot --check-display; do
    grep -q -- "$hidden" "$WORK/options" "$WORK/$program.txt" && fail "$hidden is shown to users of $program"
  done
  # SEE ALSO names the two other pages.
  sed -n '/^SEE ALSO/,$p' "$WORK/$program.txt" >"$WORK/see"
  for other in veq veq-batch veq-chart; do
    [ "$other" = "$program" ] || grep -q "$other(1)" "$WORK/see" || fail "$program.1 does not refer to $other(1)"
  done
done

# The commands of the EXAMPLES sections, as man shows them (continued lines
# joined), run in one folder, in order.
mkdir "$WORK/run"
for program in veq-batch veq-chart; do
  sed -n '/^EXAMPLES/,/^[A-Z]/p' "$WORK/$program.txt" | sed -n 's/^       \(veq-.*\)/\1/p; s/^           \(--.*\)/\1/p' |
    awk '{ if (sub(/ \\$/, " ")) { line = line $0 } else { print line $0; line = "" } }' >"$WORK/$program.examples"
  [ -s "$WORK/$program.examples" ] || fail "$program.1 shows no example"
  while IFS= read -r example; do
    shown=$(echo "$example" | sed "s|/usr/share/doc/veq/examples/|$SOURCE/examples/|g")
    (cd "$WORK/run" && PATH=$BUILD:$PATH sh -c "$shown" >"$WORK/out" 2>"$WORK/err") ||
      fail "the example of $program.1 fails: $example: $(cat "$WORK/err")"
  done <"$WORK/$program.examples"
done
# The sweep example prints what the page says it prints.
sed -n '/^       kind,Nz,Nch/,/^$/p' "$WORK/veq-batch.txt" | sed 's/^       //; /^$/d' >"$WORK/shown"
grep -F 'top 5' "$WORK/veq-batch.examples" >"$WORK/sweep"
(cd "$WORK/run" && PATH=$BUILD:$PATH sh "$WORK/sweep") >"$WORK/printed" 2>/dev/null
cmp -s "$WORK/shown" "$WORK/printed" || fail "the sweep example prints: $(cat "$WORK/printed")"
[ -s "$WORK/run/sweep.png" ] || fail "the chart example wrote no sweep.png"
echo "PASS: manual pages render cleanly, describe every option, and their examples run"
