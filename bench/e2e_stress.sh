#!/usr/bin/env bash
# Runs the X11 window test N times (50 unless told) while two busy loops hold both cores, and
# reports how many runs failed; each failed run's output is kept. Pass the program's environment
# through this script's own (for a sanitizer build, its ASAN_OPTIONS and friends).
# Usage: bench/e2e_stress.sh PROGRAM [RUNS] [LISTS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:?usage: $0 PROGRAM [RUNS] [LISTS]}")
runs=${2:-50}
lists=${3:-$here/data}

logs=$(mktemp -d)
busy=()
stop_busy() { kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for _ in 1 2; do
  yes >/dev/null &
  busy+=($!)
done

failed=0
for run in $(seq "$runs"); do
  if ! bash "$here/tests/e2e/window_test.sh" "$program" "$lists" >"$logs/run$run.log" 2>&1; then
    failed=$((failed + 1))
    echo "run $run failed: $(grep -m 1 FAIL "$logs/run$run.log" || tail -n 1 "$logs/run$run.log")"
  else
    rm "$logs/run$run.log"
  fi
done
echo "$((runs - failed)) of $runs runs passed under two busy loops"
[ "$failed" -eq 0 ] && rm -r "$logs" && exit 0
echo "failed runs' logs are in $logs"
exit 1
