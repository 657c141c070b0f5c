#!/usr/bin/env bash
# The test command: checks the formatting, builds rimovar and runs every test with warnings as
# errors, runs each benchmark once briefly, runs every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs the core's tests with the fuzz build's short reads and
# fuzzes the loader and the grammar for a minute each. Installs what is missing first.
#
#   scripts/test.sh [STAGE...]
#
# STAGE is format, dev, bench, asan or fuzz; without one, all of them, in that order. The last
# line, printed only when every stage passed, counts what passed.
set -euo pipefail
cd "$(dirname "$0")/.."
all_stages=(format dev bench asan fuzz)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  [[ " ${all_stages[*]} " == *" $stage "* ]] || { echo "usage: $0 [STAGE...], of: ${all_stages[*]}" >&2; exit 2; }
done

echo "== packages"
source scripts/deps.sh
rimovar_install_missing "${rimovar_test_packages[@]}"
echo "== packages: $SECONDS s"

jobs=$(nproc)
passed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$scratch/log

# count SED-PATTERN: adds to the count the number that the one line of the last output matching
# the pattern gives, the line that sums up what passed.
count() {
  local number
  number=$(sed -n "s/$1/\\1/p" "$log")
  [[ $number =~ ^[0-9]+$ ]] || { echo "$0: no summing up of what passed" >&2; exit 1; }
  passed=$((passed + number))
}

# run_tests PRESET: runs the preset's tests, and counts those that ran and passed by CTest's JUnit
# report: one testcase element a test, its status "run" when it passed (a skipped test is in it
# too, as "notrun"), and the text inside it escaped.
run_tests() {
  local report=$scratch/$1.xml
  ctest --preset "$1" -j "$jobs" --output-junit "$report"
  [ -s "$report" ] || { echo "$0: CTest wrote no report to $report" >&2; exit 1; }
  passed=$((passed + $(grep -c '^[[:space:]]*<testcase .* status="run">$' "$report" || true)))
}

# The presets in CMakePresets.json carry each build's options and each test run's environment.
for stage in "${stages[@]}"; do
  echo "== $stage"
  start=$SECONDS
  case "$stage" in
    format)
      scripts/format_check.sh
      passed=$((passed + 1))
      ;;
    dev | asan)
      cmake --preset "$stage" >/dev/null
      cmake --build --preset "$stage" -j "$jobs"
      run_tests "$stage"
      ;;
    bench)
      # In build/ beside the tests, so only the benchmarks are built on top of the dev stage.
      cmake --preset bench >/dev/null
      cmake --build --preset bench -j "$jobs"
      scripts/bench_smoke.sh build | tee "$log"
      count '^bench smoke: \([0-9]\+\) runs passed$'
      ;;
    fuzz)
      cmake --preset fuzz >/dev/null
      cmake --build --preset fuzz -j "$jobs"
      run_tests fuzz
      scripts/fuzz.sh 60 | tee "$log"
      count '^fuzz: \([0-9]\+\) targets ran without a finding$'
      ;;
  esac
  echo "== $stage: $((SECONDS - start)) s"
done

echo "rimovar: $passed passed, 0 failed"
