#!/usr/bin/env bash
# Print mode against the window: the time of `rimovar --print 100` on the sample lists, written
# to /dev/null, against the window's start-up to a mapped window under Xvfb, taken alternately
# in one run. Usage: print_bench.sh [BUILD] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
rounds=${2:-15}
timer=$build/bench/ui/rimovar_window_timer
program=$build/ui/rimovar
for file in "$timer" "$program"; do
  [ -x "$file" ] || { echo "missing $file: build first (cmake --build $build)"; exit 1; }
done

source bench/ui/xvfb_session.sh

# Milliseconds of one print, from the fork to the end, as the shell sees it.
print_ms() {
  local start=$EPOCHREALTIME
  (cd data && "$program" --print 100 >/dev/null)
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}

# One warm-up of each, so that both find the libraries and fonts in the page cache.
"$timer" "$program" "$PWD/data" 0 >/dev/null
print_ms >/dev/null
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    echo "print $(print_ms)" >>"$work/samples"
    echo "window $("$timer" "$program" "$PWD/data" 0 | cut -d' ' -f1)" >>"$work/samples"
  else
    echo "window $("$timer" "$program" "$PWD/data" 0 | cut -d' ' -f1)" >>"$work/samples"
    echo "print $(print_ms)" >>"$work/samples"
  fi
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v k="$1" '$1 == k { print $2 }' "$work/samples" | median; }
print=$(column print) window=$(column window)
printf '%-34s %10s\n' "median of $rounds (ms)" ""
awk -v a="$print" -v b="$window" 'BEGIN {
  printf "%-34s %10.1f\n%-34s %10.1f\n%-34s %10.3f\n", "rimovar --print 100", a,
         "window start-up to mapped window", b, "ratio (print / window)", a / b }'
