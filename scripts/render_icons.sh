#!/usr/bin/env bash
# Renders the icon's one picture, packaging/io.github.rimovar.Rimovar.svg, to the PNGs that are
# checked in beside it, one for each size a desktop or a window manager asks for, so that neither
# the build nor the program needs SVG support. Usage: render_icons.sh [FOLDER] (packaging/icons)
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
out=$(realpath -m "${1:-$root/packaging/icons}")
source "$root/scripts/deps.sh"
command -v rsvg-convert >/dev/null || rimovar_install_missing librsvg2-bin

mkdir -p "$out"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "$out/${size}x$size.png" \
    "$root/packaging/io.github.rimovar.Rimovar.svg"
done
