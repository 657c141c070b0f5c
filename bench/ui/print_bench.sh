#!/usr/bin/env bash
# Print mode against the window and against shuf, each taken alternately in one run. The time of
# `rimovar --print 100` on the sample lists, written to /dev/null, against the window's start-up
# to a mapped window under Xvfb; and the time of `rimovar --print 1000000` against
# `shuf -rn 1000000` over a file of a million sentences from the same lists, both written to
# /dev/null and pinned to one core (CPU, the first this script may run on unless told), with the
# file in the page cache. BASELINE, a rimovar built from an earlier commit, is timed beside them
# for the million. Usage: print_bench.sh [BUILD] [ROUNDS] [BASELINE] [CPU]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
rounds=${2:-15}
baseline=${3:+$(realpath "$3")}
cpu=${4:-$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')}
timer=$build/bench/ui/rimovar_window_timer
program=$build/ui/rimovar
for file in "$timer" "$program" ${baseline:+"$baseline"}; do
  [ -x "$file" ] || { echo "missing $file: build first (cmake --build $build)"; exit 1; }
done

source bench/ui/xvfb_session.sh

# Milliseconds of one command run in the sample lists' folder, from the fork to the end, as the
# shell sees it.
elapsed_ms() {
  local start=$EPOCHREALTIME
  (cd data && "$@" >/dev/null)
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}
print_ms() { elapsed_ms "$program" --print 100; }
window_ms() { "$timer" "$program" "$PWD/data" 0 | cut -d' ' -f1; }

# A million sentences for shuf to pick from, as print mode writes them.
million=$work/million.txt
(cd data && "$program" --print 1000000 >"$million")
million_ms() {
  case $1 in
    rimovar) elapsed_ms taskset -c "$cpu" "$program" --print 1000000 ;;
    baseline) elapsed_ms taskset -c "$cpu" "$baseline" --print 1000000 ;;
    shuf) elapsed_ms taskset -c "$cpu" shuf -rn 1000000 "$million" ;;
  esac
}
kinds=(rimovar shuf ${baseline:+baseline})

# One warm-up of each, so that all find the libraries, fonts and files in the page cache.
window_ms >/dev/null
print_ms >/dev/null
for kind in "${kinds[@]}"; do million_ms "$kind" >/dev/null; done
for round in $(seq "$rounds"); do
  # Each round starts with another one, so that none always follows the same.
  if [ $((round % 2)) -eq 1 ]; then
    echo "print $(print_ms)" >>"$work/samples"
    echo "window $(window_ms)" >>"$work/samples"
  else
    echo "window $(window_ms)" >>"$work/samples"
    echo "print $(print_ms)" >>"$work/samples"
  fi
  for step in $(seq 0 $((${#kinds[@]} - 1))); do
    kind=${kinds[$(((round + step) % ${#kinds[@]}))]}
    echo "$kind $(million_ms "$kind")" >>"$work/samples"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v k="$1" '$1 == k { print $2 }' "$work/samples" | median; }
row() { printf '%-40s %10.1f\n' "$1" "$2"; }
ratio() { awk -v a="$2" -v b="$3" 'BEGIN { printf "%-40s %10.3f\n", ARGV[1], a / b }' "$1"; }
print=$(column print) window=$(column window) ours=$(column rimovar) shuf=$(column shuf)
printf '%-40s %10s\n' "median of $rounds (ms)" ""
row "rimovar --print 100" "$print"
row "window start-up to mapped window" "$window"
ratio "ratio (print / window)" "$print" "$window"
row "rimovar --print 1000000 (CPU $cpu)" "$ours"
row "shuf -rn 1000000 (CPU $cpu)" "$shuf"
ratio "ratio (rimovar / shuf)" "$ours" "$shuf"
if [ -n "$baseline" ]; then
  before=$(column baseline)
  row "baseline --print 1000000 (CPU $cpu)" "$before"
  ratio "ratio (baseline / shuf)" "$before" "$shuf"
fi
