#!/usr/bin/env bash
# Where the real program's window stands on a 1280x800 Xvfb screen, bare and under openbox, read
# from outside with xwininfo: at its stored position at 96 dpi, and moved up just enough to be
# whole on the screen at 192 dpi (Xft.dpi or QT_SCALE_FACTOR=2).
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
for tool in xwininfo xrdb; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
x11_screen=1280x800x24
source "$(dirname "$0")/x11_session.sh"

# geometry WINDOW: prints WINDOW's left, top, width and height on the screen.
geometry() {
  xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /Width/ { w = $2 } /Height/ { h = $2 }
    END { printf "%d %d %d %d\n", x, y, w, h }'
}

# frame WINDOW: prints the window that holds WINDOW among the root's children: the window
# manager's frame, title bar and borders included, or WINDOW itself where nothing framed it.
frame() {
  local window=$1 parent root
  while :; do
    read -r root parent < <(xwininfo -tree -id "$window" | awk '
      /Root window id:/ { r = $4 } /Parent window id:/ { p = $4 } END { print r, p }')
    [ "$parent" = "$root" ] && break
    window=$parent
  done
  printf '%s' "$window"
}

# Read whole: grep -q would stop xprop early, which pipefail counts as a failure.
framed() { grep -q '=' <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null)"; }

# The window is read once it stands as the row expects, or fails after a bound with where it
# stood last: a window manager tells the program of its frame only after it has mapped the window,
# and the program then moves once more.
row_holds() {
  read -r left top width height <<<"$(geometry "$window")"
  read -r frame_left frame_top frame_width frame_height <<<"$(geometry "$(frame "$window")")"
  frame_right=$((frame_left + frame_width)) frame_bottom=$((frame_top + frame_height))
  case $dpi in
    96) [ "$frame_left $frame_top $width $height" = "200 108 387 316" ] ;;
    # 774x632 at 400,216 would put its bottom 48 pixels below the screen: it goes up, not left.
    # Bare, the program can only guess a title bar's height, and it goes no further up than one
    # could need. Framed, its frame goes up just to the screen's bottom: the program places it in
    # whole scaled pixels, so its bottom may stand one scaled pixel, two on the screen, above.
    192)
      [ "$width $height" = "774 632" ] && [ "$frame_top" -ge 0 ] && [ "$frame_bottom" -le 800 ] &&
        [ "$frame_left" -eq 400 ] && [ "$frame_right" -le 1280 ] &&
        if [ "$manager" = none ]; then [ "$frame_bottom" -gt 700 ]; else [ "$frame_bottom" -ge 798 ]; fi
      ;;
  esac
}

failure_details() {
  echo "row $row: client ${width}x$height at $left,$top; frame ${frame_width}x$frame_height at $frame_left,$frame_top"
}

# check_row NAME MANAGER DPI SETTING: starts the program with SETTING (an environment variable, or
# Xft.dpi for the X resource) and sees its window stand as DPI asks.
check_row() {
  row=$1 manager=$2 dpi=$3
  local setting=$4 environment=()
  left=- top=- width=- height=- frame_left=- frame_top=- frame_width=- frame_height=-
  case $setting in
    Xft.dpi) echo "Xft.dpi: $dpi" | xrdb -merge ;;
    ?*) environment=("$setting") ;;
  esac
  start_program "$lists" "${environment[@]}"
  [ "$manager" = none ] || wait_for 30 "the window manager to frame the window" framed
  wait_for 10 "the window to stand as at $dpi dpi" row_holds
  stop_program
  [ "$setting" != Xft.dpi ] || xrdb -remove
}

# name               manager  dpi  setting
rows="
bare-96             none     96   -
bare-xft-dpi-192    none     192  Xft.dpi
bare-scale-2        none     192  QT_SCALE_FACTOR=2
openbox-96          openbox  96   -
openbox-xft-dpi-192 openbox  192  Xft.dpi
openbox-scale-2     openbox  192  QT_SCALE_FACTOR=2
"
while read -r name manager dpi setting; do
  [ -n "$name" ] || continue
  [ "$manager" = none ] || window_manager_running || start_window_manager
  [ "$setting" != - ] || setting=
  check_row "$name" "$manager" "$dpi" "$setting"
  echo "ok $name"
done <<<"$rows"
echo "placement passed"
