#!/usr/bin/env bash
# Runs each benchmark once, briefly, so that one that no longer runs to its end is noticed: its
# figures are printed, never judged. Usage: bench_smoke.sh [BUILD] (build/, configured with the
# benchmarks, as the bench preset does). The last line says how many runs passed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
export QT_QPA_PLATFORM=offscreen

runs=0
smoke() {
  echo "-- $*"
  local start=$SECONDS
  "$@"
  echo "-- $(($SECONDS - start)) s"
  runs=$((runs + 1))
}
# The least time Google Benchmark gives each case (a case runs once when that takes longer), from
# the environment, so that it reaches the benchmarks the scripts start too.
export BENCHMARK_MIN_TIME=0.01

smoke "$build/bench/rimovar_core_bench"
smoke "$build/bench/ui/rimovar_append_bench"
smoke bash bench/list_shapes.sh "$build" 1
smoke bash bench/ui/startup_bench.sh "$build" 1
smoke bash bench/ui/print_bench.sh "$build" 1
smoke bash bench/e2e_stress.sh "$build/ui/rimovar" 1

# The soak judges its own figures: it ends with "GREW" and status 1 when memory or descriptors
# grew, which a run of a few cycles says nothing about. Any other failure (a memo that Generate
# or Clear left wrong, a list it could not copy) fails the smoke run.
soak() {
  local output status=0
  echo "-- $build/bench/ui/rimovar_soak $*"
  local start=$SECONDS
  output=$("$build/bench/ui/rimovar_soak" "$@") || status=$?
  echo "$output"
  if [ "$status" -ne 0 ] && [ "$(tail -n 1 <<<"$output")" != GREW ]; then
    echo "rimovar_soak $*: failed with status $status" >&2
    return 1
  fi
  echo "-- $(($SECONDS - start)) s"
  runs=$((runs + 1))
}
soak 30 clear
soak 30 delete

echo "bench smoke: $runs runs passed"
