#!/usr/bin/env bash
# Makes docs/screenshot.png: the window after one Generate with the sample lists, under Xvfb.
set -euo pipefail
# The window's title is Cyrillic: xdotool matches it only in a UTF-8 locale.
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."
source scripts/deps.sh
rimovar_install_missing "${rimovar_test_packages[@]}"
cmake --preset default -DBUILD_TESTING=ON >/dev/null
cmake --build build --target rimovar rimovar_x11_grab

work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

(cd data && exec ../build/ui/rimovar) >/dev/null 2>&1 &
pids+=($!)
# The first window of all that xdotool prints, read to the end so that it never writes to a
# closed pipe.
window=$(timeout 20 xdotool search --sync --name '^Римовар$' | sed -n 1p)
xdotool windowfocus --sync "$window"
xdotool key Return
# The memo holds a line once the Generate has run; give the window a moment to paint it.
sleep 1
mkdir -p docs
build/tests/e2e/rimovar_x11_grab "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
