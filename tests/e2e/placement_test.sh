#!/usr/bin/env bash
# Where the real program's window stands on a 1280x800 Xvfb screen with no window manager, read
# from outside with xwininfo: at its stored position at 96 dpi, and moved up just enough to be
# whole on the screen at 192 dpi (QT_SCALE_FACTOR=2).
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
command -v xwininfo >/dev/null || { echo "missing xwininfo (scripts/deps.sh installs it)"; exit 1; }
x11_screen=1280x800x24
source "$(dirname "$0")/x11_session.sh"

# geometry: prints the window's left, top, width and height on the screen.
geometry() {
  xwininfo -id "$window" | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /Width/ { w = $2 } /Height/ { h = $2 }
    END { printf "%d %d %d %d\n", x, y, w, h }'
}

start_program "$lists"
read -r left top width height <<<"$(geometry)"
[ "$left $top $width $height" = "200 108 387 316" ] ||
  fail "at 96 dpi the window is ${width}x$height at $left,$top, expected 387x316 at 200,108"
stop_program

# At 192 dpi the window is 774x632 and its stored place, 400,216, would put its bottom 48 pixels
# below the screen: it goes up until its client area and a title bar's height fit, and no further
# than a title bar could need; it stays at the left it had.
start_program "$lists" QT_SCALE_FACTOR=2
read -r left top width height <<<"$(geometry)"
bottom=$((top + height))
[ "$width $height" = "774 632" ] && [ "$left" -eq 400 ] && [ "$top" -ge 0 ] &&
  [ "$bottom" -le 800 ] && [ "$bottom" -gt 700 ] ||
  fail "at 192 dpi the window is ${width}x$height at $left,$top, expected 774x632 at 400,y, its bottom on the screen"
stop_program
echo "placement passed"
