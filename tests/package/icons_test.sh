#!/usr/bin/env bash
# The checked-in icon renders are the SVG's: scripts/render_icons.sh renders it again into a
# scratch folder, which must hold the same sizes showing the same picture. The pixels are
# compared, not the bytes, which each version of the renderer and its PNG encoder has its own.
set -euo pipefail
source "$(dirname "$0")/fail.sh"
source_dir=$1
compare=$2  # render_compare, which tells whether two renders show the same picture
command -v rsvg-convert >/dev/null || fail "missing rsvg-convert (scripts/deps.sh installs it)"

out=$(mktemp -d -t rimovar-test.XXXXXX)
trap 'rm -rf "$out"' EXIT
bash "$source_dir/scripts/render_icons.sh" "$out/icons"
committed=$source_dir/packaging/icons
diff <(ls "$committed") <(ls "$out/icons") ||
  fail "packaging/icons does not hold the sizes scripts/render_icons.sh makes"
status=0
for render in "$committed"/*.png; do
  "$compare" "$render" "$out/icons/$(basename "$render")" || {
    echo "FAIL: packaging/icons/$(basename "$render") is not the SVG's: run scripts/render_icons.sh" >&2
    status=1
  }
done
exit $status
