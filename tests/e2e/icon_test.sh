#!/usr/bin/env bash
# Installs the program into a throwaway prefix, found through XDG_DATA_DIRS as a desktop finds
# its files, and starts it under Xvfb: the window carries its icon in several sizes, a small one
# among them, each one drawn, and no SVG support is loaded for it.
set -euo pipefail
build=$(realpath "$1")
lists=$(realpath "$2")
source "$(dirname "$0")/x11_session.sh"

cmake --install "$build" --component rimovar --prefix "$work/usr" >/dev/null
program=$work/usr/bin/rimovar
export XDG_DATA_DIRS=$work/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
start_program "$lists"

icon_property() {
  xprop -len 16777216 -id "$window" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON
}
# Read whole: the property runs to megabytes, and a reader that stopped at its first line would
# end xprop early, which pipefail counts as a failure.
has_icon() { grep -q '^_NET_WM_ICON [0-9]' <<<"$(icon_property)"; }
wait_for 30 "the window's icon" has_icon

# The property holds one picture after the other: its width, its height, then its ARGB pixels.
# Prints each picture's size and how many of its pixels are not wholly transparent. It reads to
# the end even of a broken property, since a reader that stopped would end the writers early.
pictures=$(icon_property | tr -d ',' | awk '
  {
    i = 2
    while (i < NF) {
      width = $i; height = $(i + 1); i += 2
      if (width <= 0 || height <= 0 || i + width * height - 1 > NF) { print "broken"; break }
      drawn = 0
      for (end = i + width * height; i < end; i++) if ($i >= 16777216) drawn++
      print width, height, drawn
    }
  }')
failure_details() { echo "pictures (width height drawn):"; printf '%s\n' "$pictures"; }
grep -q broken <<<"$pictures" && fail "the icon property is cut short"
[ "$(grep -c '' <<<"$pictures")" -ge 3 ] || fail "the icon comes in fewer than three sizes"
awk '$1 <= 32 && $2 <= 32 { small = 1 } END { exit !small }' <<<"$pictures" ||
  fail "the icon has no size of 32 pixels or less"
# The page covers most of the square in every size; a picture that draws nothing has no pixel.
awk '$3 * 4 < $1 * $2 { exit 1 }' <<<"$pictures" || fail "a size of the icon is not drawn"

# Qt's SVG plugins sit beside the platform plugin the program loaded: without them the program
# could not load SVG support, and the check below would prove nothing.
mapped=$(awk 'NF >= 6 { print $6 }' /proc/"$program_pid"/maps | sort -u)
platform=$(grep -m 1 '/platforms/libqxcb[^/]*$' <<<"$mapped") || fail "the program maps no xcb plugin"
plugins=$(dirname "$(dirname "$platform")")
for plugin in imageformats/libqsvg.so iconengines/libqsvgicon.so; do
  [ -e "$plugins/$plugin" ] || fail "missing Qt's SVG plugin $plugins/$plugin (scripts/deps.sh installs it)"
done
# Only the file names count: a folder of the install may have "svg" in its name.
svg=$(sed 's|.*/||' <<<"$mapped" | grep -E '^(libQt6Svg|libqsvg|librsvg)' || true)
[ -z "$svg" ] || fail "the program loads SVG support: $svg"

stop_program
echo "icon passed"
