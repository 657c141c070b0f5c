#!/usr/bin/env bash
# Builds rimovar and opens its window with the sample lists in data/ as the working directory.
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
rimovar_install_missing "${rimovar_run_packages[@]}"

# The default preset leaves the tests as the folder has them, so after scripts/test.sh this
# rebuilds nothing.
cmake --preset default >/dev/null
cmake --build --preset default

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window"
  echo "cannot be shown. To run it in a virtual X server instead:"
  echo "  (cd data && xvfb-run -a ../build/ui/rimovar)"
  exit 1
fi
cd data
exec ../build/ui/rimovar
