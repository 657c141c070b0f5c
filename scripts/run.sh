#!/usr/bin/env bash
# Builds rimovar and opens its window with the sample lists in data/ as the working directory.
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
rimovar_install_missing "${rimovar_run_packages[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target rimovar

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window"
  echo "cannot be shown. To run it in a virtual X server instead:"
  echo "  (cd data && xvfb-run -a ../build/ui/rimovar)"
  exit 1
fi
cd data
exec ../build/ui/rimovar
