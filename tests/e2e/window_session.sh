# Sourced by the window's end-to-end scripts: skips (exit 77) where Xvfb or
# xdotool is missing, sets up the private X server's helpers, and defines a
# fail() that shows what the program printed.
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: Xvfb or xdotool is not installed"
  exit 77
fi

. "$(dirname "$0")/../xserver.sh"

fail() {
  echo "FAIL: $*"
  if [ -s "$WORK/veq.log" ]; then sed 's/^/veq: /' "$WORK/veq.log"; fi
  exit 1
}

# start_window_display <width>x<height>: a private X server the program reaches
# through Qt's xcb platform.
start_window_display() {
  start_xvfb "$1"
  QT_QPA_PLATFORM=xcb
  export QT_QPA_PLATFORM
}
