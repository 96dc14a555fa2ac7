#!/bin/sh
# Installs the Debian packages the build, the tests and the window need.
# Quiet and quick when everything is already there.
set -e
PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libtbb-dev \
libgtest-dev libbenchmark-dev libcli11-dev libpcg-cpp-dev libxcb1-dev xvfb xauth xdotool x11-apps \
fontconfig fonts-liberation2 locales"
# Icons, manual pages, the Debian package and its checks.
PACKAGES="$PACKAGES librsvg2-bin dpkg-dev debhelper devscripts desktop-file-utils appstream lintian shared-mime-info \
libglib2.0-bin man-db"
# Reading back the PDF report in the window tests.
PACKAGES="$PACKAGES poppler-utils"
# `make fuzz` alone needs clang and its libFuzzer runtime.
if [ "$1" = fuzz ]; then PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev"; fi
# `make format-check` alone needs clang-format.
if [ "$1" = format ]; then PACKAGES="$PACKAGES clang-format"; fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
