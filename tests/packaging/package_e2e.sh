#!/bin/sh
# The Debian package as a user gets it: built from debian/ with
# dpkg-buildpackage (as `make package` builds it, in the same folder, so the
# second of the two compiles only what changed), checked by lintian and
# hardening-check, unpacked into a temporary root, and its installed programs
# run from there: veq answers --help without a display and opens its window on
# a private X server with its class and icon, veq-batch runs on the installed
# example, the manual pages render and the input data file is known by its
# first line.
#
#   package_e2e.sh <build dir> <veq_x11_probe>
set -u
BUILD=$1
PROBE=$2

for tool in dpkg-buildpackage dh dpkg-deb lintian hardening-check readelf Xvfb xdotool man gio update-mime-database; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

. "$(dirname "$0")/../xserver.sh"

# To standard error, so that a failure inside $(...) is still seen.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ---- Build and inspect the package ----------------------------------------
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
PACKAGES=$BUILD/package
sh "$SOURCE/scripts/package.sh" "$PACKAGES" >"$WORK/build.log" 2>&1 || { tail -n 40 "$WORK/build.log"; fail "the package build failed"; }
DEB=$(ls "$PACKAGES"/veq_*.deb 2>/dev/null | head -n 1)
DBGSYM=$(ls "$PACKAGES"/veq-dbgsym_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || fail "no veq_*.deb made"
[ -n "$DBGSYM" ] || fail "no veq-dbgsym_*.deb made"

DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for dep in fonts-liberation2 libqt6widgets6 libqt6charts6 libqt6printsupport6 libxcb1 libc6; do
  echo "$DEPENDS" | grep -q "\(^\|, \)$dep\( \|,\|$\)" || fail "Depends lacks $dep: $DEPENDS"
done
[ "$(dpkg-deb -f "$DEB" Suggests)" = x11-apps ] || fail "the package does not suggest x11-apps"
dpkg-deb -f "$DEB" Description | grep -q veq-chart || fail "the description does not name veq-chart"

# Every tag, informational and pedantic ones included; what remains is
# overridden in debian/veq.lintian-overrides, each with its reason.
lintian --pedantic --display-info --tag-display-limit 0 "$DEB" "$DBGSYM" >"$WORK/lintian.log" 2>&1
if grep -q '^[EWIPX]: ' "$WORK/lintian.log"; then
  cat "$WORK/lintian.log"
  fail "lintian reports tags"
fi

ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT" || fail "cannot unpack $DEB"
dpkg-deb -c "$DBGSYM" >"$WORK/dbgsym.list" || fail "cannot list $DBGSYM"
# Hardened as the distribution's flags make it (PIE, stack protector,
# _FORTIFY_SOURCE, RELRO, BIND_NOW). Control-flow protection is not asked for:
# this release's C start files carry no such note, so no program here has it.
for program in veq veq-batch veq-chart; do
  hardening-check --quiet --nocfprotection "$ROOT/usr/bin/$program" >"$WORK/hardening" 2>&1 ||
    fail "hardening-check: $(cat "$WORK/hardening")"
  readelf -d "$ROOT/usr/bin/$program" | grep -q -E 'RUNPATH|RPATH' && fail "$program carries a RUNPATH"
  readelf -S "$ROOT/usr/bin/$program" | grep -q '\.comment' && fail "$program keeps its .comment section"
  # The debug symbols of exactly this build of it.
  id=$(readelf -n "$ROOT/usr/bin/$program" | sed -n 's/.*Build ID: //p')
  grep -q "/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug\$" "$WORK/dbgsym.list" ||
    fail "veq-dbgsym lacks the debug symbols of $program"
done
[ "$(grep -c '/usr/lib/debug/.build-id/.*\.debug$' "$WORK/dbgsym.list")" = 3 ] ||
  fail "veq-dbgsym holds debug symbols of other programs"
for file in usr/bin/veq usr/bin/veq-batch usr/bin/veq-chart \
  usr/share/applications/org.example.Veq.desktop usr/share/metainfo/org.example.Veq.metainfo.xml \
  usr/share/mime/packages/org.example.Veq.xml usr/share/icons/hicolor/scalable/apps/org.example.Veq.svg \
  usr/share/icons/hicolor/48x48/apps/org.example.Veq.png usr/share/man/man1/veq.1.gz \
  usr/share/man/man1/veq-batch.1.gz usr/share/man/man1/veq-chart.1.gz usr/share/doc/veq/README.md.gz usr/share/doc/veq/copyright \
  usr/share/doc/veq/changelog.gz usr/share/doc/veq/examples/scenarios.csv \
  usr/share/doc/veq/examples/swp-zoning.dat usr/share/doc/veq/examples/orders.csv; do
  [ -f "$ROOT/$file" ] || fail "the package lacks /$file"
done
VEQ=$ROOT/usr/bin/veq
BATCH=$ROOT/usr/bin/veq-batch
EXAMPLES=$ROOT/usr/share/doc/veq/examples

# ---- Command line without a display ----------------------------------------
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$VEQ" --help >"$WORK/help" 2>&1 || fail "veq --help failed"
grep -q '^Usage: veq ' "$WORK/help" || fail "veq --help prints: $(cat "$WORK/help")"
[ "$(env -u DISPLAY "$VEQ" --version)" = "veq $(dpkg-deb -f "$DEB" Version)" ] || fail "veq --version"
env -u DISPLAY "$VEQ" --no-such-option >/dev/null 2>"$WORK/err"
[ $? = 2 ] || fail "an unknown option does not exit with status 2"
grep -q "no-such-option" "$WORK/err" || fail "an unknown option's message: $(cat "$WORK/err")"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$VEQ" --check-display && fail "--check-display finds a display without one"
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$VEQ" --screenshot "$WORK/shot.png" || fail "veq --screenshot failed"
[ "$(head -c 4 "$WORK/shot.png" | tail -c 3)" = PNG ] || fail "--screenshot wrote no PNG"

# ---- The batch tool on the installed example --------------------------------
"$BATCH" "$EXAMPLES/scenarios.csv" >"$WORK/batch.csv" 2>/dev/null
[ $? -le 1 ] || fail "veq-batch on the installed example failed"
head -n 1 "$WORK/batch.csv" | grep -q '^kind,I,S,' || fail "veq-batch output: $(head -n 2 "$WORK/batch.csv")"
"$BATCH" "$EXAMPLES/swp-zoning.dat" >"$WORK/batch.csv" || fail "veq-batch on the installed input data file failed"
[ "$(wc -l <"$WORK/batch.csv")" = 2 ] || fail "veq-batch on one input data file: $(cat "$WORK/batch.csv")"
env -u DISPLAY "$ROOT/usr/bin/veq-chart" "$WORK/batch.csv" --x Nch --y ordersPerHour -o "$WORK/chart.png" ||
  fail "veq-chart on the installed batch output failed"
[ "$(head -c 4 "$WORK/chart.png" | tail -c 3)" = PNG ] || fail "veq-chart wrote no PNG"

# ---- Manual pages -------------------------------------------------------------
for page in veq veq-batch veq-chart; do
  MANWIDTH=80 man -l "$ROOT/usr/share/man/man1/$page.1.gz" >"$WORK/$page.man" 2>&1
  grep -q "^NAME" "$WORK/$page.man" && grep -q -- "--version" "$WORK/$page.man" ||
    fail "man page of $page: $(head -n 20 "$WORK/$page.man")"
done

# ---- File type: the first line decides, with or without the extension ---------
# A private MIME database of the system's types and ours, as an installation
# with the package makes it; the user's own database is left out.
mkdir -p "$WORK/data/mime/packages" "$WORK/home"
cp /usr/share/mime/packages/*.xml "$ROOT/usr/share/mime/packages/org.example.Veq.xml" "$WORK/data/mime/packages/"
update-mime-database "$WORK/data/mime" >/dev/null 2>&1 || fail "update-mime-database rejects the definition"
content_type() {
  XDG_DATA_DIRS=$WORK/data XDG_DATA_HOME=$WORK/home gio info -a standard::content-type "$1" |
    sed -n 's/.*standard::content-type: //p'
}
mkdir "$WORK/files"
cp "$EXAMPLES/swp-zoning.dat" "$WORK/files/plan"
cp "$EXAMPLES/swp-zoning.dat" "$WORK/files/plan.dat"
echo hello >"$WORK/files/other.dat"
head -c 2048 /dev/urandom >"$WORK/files/bin.dat"
: >"$WORK/files/empty.dat"
for file in plan plan.dat; do
  type=$(content_type "$WORK/files/$file")
  [ "$type" = "application/x-veq-input" ] || fail "an input data file named $file is \"$type\""
done
for file in other.dat bin.dat empty.dat; do
  type=$(content_type "$WORK/files/$file")
  [ -n "$type" ] && [ "$type" != "application/x-veq-input" ] || fail "the foreign $file is \"$type\""
done

# ---- The installed window on a private X server, opening the example ---------
start_xvfb 1280x1024
unset QT_QPA_PLATFORM
"$VEQ" --check-display || fail "--check-display finds no display on the X server"

# Opened with the installed example, as a double click on it does.
CAPTION='Windows VEQ (2.00) - SWP w Zoning'
# The installed icon theme is found as in an installation.
XDG_DATA_DIRS=$ROOT/usr/share:/usr/share "$VEQ" "$EXAMPLES/swp-zoning.dat" >"$WORK/veq.log" 2>&1 &
VEQ_PID=$!
# Polled rather than "search --sync": a search that meets a window being
# destroyed meanwhile gives up with an X error.
WID=
n=0
while [ -z "$WID" ]; do
  WID=$(xdotool search --onlyvisible --name "^Windows VEQ \\(2\\.00\\) - SWP w Zoning\$" 2>/dev/null | head -n 1)
  [ -n "$WID" ] && break
  n=$((n + 1))
  if [ $n -gt 200 ] || ! kill -0 "$VEQ_PID" 2>/dev/null; then
    cat "$WORK/veq.log"
    fail "the installed veq shows no window titled \"$CAPTION\""
  fi
  sleep 0.1
done

# The window names the class its desktop entry expects and shows the
# installed theme's icon: every size the package installs (the built-in icon
# has no 24 or 48 pixel image).
ENTRY=$ROOT/usr/share/applications/org.example.Veq.desktop
WM_CLASS=$("$PROBE" wmclass "$WID") || fail "the window has no WM_CLASS"
[ "$WM_CLASS" = "veq $(sed -n 's/^StartupWMClass=//p' "$ENTRY")" ] ||
  fail "WM_CLASS \"$WM_CLASS\" does not match the desktop entry's StartupWMClass"
grep -qx 'Icon=org.example.Veq' "$ENTRY" || fail "the desktop entry names another icon"
# The window takes its icon just after its first paint: wait for it a little.
n=0
until ICON=$("$PROBE" icon "$WID" 2>/dev/null) && [ -n "$ICON" ]; do
  n=$((n + 1))
  [ $n -gt 50 ] && fail "the window has no icon"
  sleep 0.1
done
ICON=$(echo "$ICON" | cut -d' ' -f1 | sort -nu | tr '\n' ' ')
[ "$ICON" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "the window's icon sizes: $ICON"

# A right click opens the menu of what lies under it on the real X server:
# the grid's own two items on the SOP/SWP grid's row headings (View > Results
# Grid, Ctrl+A), the window's six on its free area. Told apart by their height.
visible_windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }
menu_height_on_right_click() {  # x y what
  visible_windows >"$WORK/before"
  xdotool mousemove --window "$WID" "$1" "$2" click 3
  n=0
  while :; do
    popup=$(visible_windows | comm -13 "$WORK/before" - | head -n 1)
    [ -n "$popup" ] && break
    n=$((n + 1))
    [ $n -gt 50 ] && fail "no menu opens on a right click on $3"
    sleep 0.1
  done
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool key Escape
  while visible_windows | grep -qx "$popup"; do sleep 0.1; done
  echo "$HEIGHT"
}
xdotool windowfocus "$WID"
xdotool key ctrl+a
n=0
while [ "$("$PROBE" pixel "$WID" 262 60)" = FFFF80 ]; do
  n=$((n + 1))
  [ $n -gt 50 ] && fail "Ctrl+A did not show the SOP/SWP grid"
  sleep 0.1
done
grid_menu=$(menu_height_on_right_click 262 60 "the grid's row headings") || exit 1
window_menu=$(menu_height_on_right_click 2 240 "the window's free area") || exit 1
[ "$grid_menu" -lt "$window_menu" ] ||
  fail "the grid's row headings open a menu as tall as the window's ($grid_menu px, $window_menu px)"

close_window "$PROBE" "$WID" "the installed veq"
echo "PASS: $(basename "$DEB") and its debug symbols built, lintian clean, hardened, installed programs run, right clicks open menus"
