#!/usr/bin/env bash
# The checked-in icon renders are the SVG's: scripts/render_icons.sh renders it again into a
# scratch folder, which must hold the same files, byte for byte.
set -euo pipefail
source_dir=$1
command -v rsvg-convert >/dev/null || { echo "missing rsvg-convert (scripts/deps.sh installs it)"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$source_dir/scripts/render_icons.sh" "$out/icons"
diff -r "$source_dir/packaging/icons" "$out/icons" || {
  echo "FAIL: the renders in packaging/icons are not the SVG's: run scripts/render_icons.sh" >&2
  exit 1
}
