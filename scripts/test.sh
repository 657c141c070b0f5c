#!/usr/bin/env bash
# Builds rimovar and runs every test twice: once with warnings as errors, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes the loader and the grammar for a
# minute each. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
rimovar_install_missing "${rimovar_test_packages[@]}"

jobs=$(nproc)

echo "== format"
scripts/format_check.sh

# The presets in CMakePresets.json carry each build's options and each test run's environment.
for preset in dev asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== fuzz"
scripts/fuzz.sh 60
