#!/usr/bin/env bash
# Builds rimovar and runs every test twice: once with warnings as errors, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes the loader and the grammar for a
# minute each. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
rimovar_install_missing "${rimovar_test_packages[@]}"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIMOVAR_WERROR=ON \
  -DBUILD_TESTING=ON -DRIMOVAR_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIMOVAR_SANITIZE=ON \
  -DBUILD_TESTING=ON -DRIMOVAR_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz"
scripts/fuzz.sh 60
