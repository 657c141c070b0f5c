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

# A window in a virtual X server shows nowhere, so this says how to get one and offers none.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/ui/rimovar. There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is"
  echo "set), so the window cannot be shown: run scripts/run.sh in a desktop session or over ssh -X."
  if [ -z "$(rimovar_not_installed xvfb xauth)" ]; then
    echo "xvfb and xauth are already installed, so it runs in a virtual X server, where no one"
    echo "sees it, with:"
  else
    echo "To run it in a virtual X server, where no one sees it, install xvfb (it brings xvfb-run)"
    echo "and xauth:"
    echo "  sudo apt-get install xvfb xauth"
  fi
  echo "  (cd data && xvfb-run -a ../build/ui/rimovar)"
  exit 1
fi
cd data
exec ../build/ui/rimovar
