#!/bin/sh
# Builds the package twice from scratch from one snapshot of the tree, in two
# folders of different names and without the compiler cache, and compares the
# .deb files byte for byte. Both builds take SOURCE_DATE_EPOCH from
# debian/changelog (dpkg-buildpackage sets it), so no time stamp of the build
# machine gets into the files.
#
#   reproducible-check.sh <work dir>
set -eu
WORK=$1
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$WORK"
mkdir -p "$WORK/snapshot"
cd "$SOURCE"
# Tracked and new files of this checkout; a copy outside git (or inside
# another checkout's build folder) is taken whole.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$SOURCE" ]; then
  git ls-files -z --cached --others --exclude-standard | tar --null --ignore-failed-read -T - -cf - 2>/dev/null
else
  tar --exclude='./build*' -cf - .
fi | tar -xf - -C "$WORK/snapshot"
for run in first second-run; do
  echo "Package build in $WORK/$run ..."
  CCACHE_DISABLE=1 sh "$WORK/snapshot/scripts/package.sh" "$WORK/$run" --fresh >"$WORK/$run.log" 2>&1 ||
    { tail -n 30 "$WORK/$run.log"; echo "FAIL: the package build in $WORK/$run failed"; exit 1; }
done
[ -n "$(ls "$WORK"/first/*.deb 2>/dev/null)" ] || { echo "FAIL: no package was built"; exit 1; }
status=0
for deb in "$WORK"/first/*.deb; do
  name=$(basename "$deb")
  if cmp -s "$deb" "$WORK/second-run/$name"; then
    echo "same: $name (sha256 $(sha256sum <"$deb" | cut -c1-16)...)"
  else
    echo "DIFFERENT: $name"
    status=1
  fi
done
[ $status = 0 ] && echo "PASS: two builds of the same tree give byte-identical packages"
exit $status
