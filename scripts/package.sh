#!/bin/sh
# The Debian package: the source tree as it is (tracked and new files, with
# their changes) copied to <out>/veq-<version> and built there with
# dpkg-buildpackage; the .deb files land in <out>. Without --fresh the copy
# and its build folder are kept between runs, so a second package build
# compiles only what changed.
#
#   package.sh <out dir> [--fresh]
set -eu
OUT=$1
FRESH=${2:-}
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
VERSION=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
TREE=$OUT/veq-$VERSION
[ "$FRESH" = --fresh ] && rm -rf "$TREE"
mkdir -p "$TREE"
# Build folders and editor leftovers stay out. Files that did not change keep
# their time stamps, so the build stays incremental.
cd "$SOURCE"
# Tracked and new files of this checkout; a copy outside git (or inside
# another checkout's build folder) is taken whole.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$SOURCE" ]; then
  git ls-files -z --cached --others --exclude-standard | tar --null --ignore-failed-read -T - -cf - 2>/dev/null
else
  tar --exclude='./build*' -cf - .
fi | tar -xf - -C "$TREE"
rm -f "$OUT"/veq_*.deb "$OUT"/veq-dbgsym_*.deb "$OUT"/veq_*.buildinfo "$OUT"/veq_*.changes
cd "$TREE"
if [ "$FRESH" = --fresh ]; then
  dpkg-buildpackage -b -us -uc
else
  # Only the build folder stays: dh skips a build it has stamped done, and
  # would add the last build's debug symbols to this one's.
  rm -rf debian/debhelper-build-stamp debian/.debhelper debian/veq debian/veq-dbgsym debian/tmp debian/files \
    debian/*.substvars
  dpkg-buildpackage -b -us -uc --no-pre-clean
fi
