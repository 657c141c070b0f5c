#!/usr/bin/env bash
# Start-up to the mapped window, idle memory and memory after the first Generate (a click on the
# Generate button) of rimovar against the same form built from stock Qt widgets, or against
# another program such as rimovar built from an earlier commit, measured alternately in one run
# under Xvfb. Usage: startup_bench.sh [BUILD] [ROUNDS] [BASELINE]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
rounds=${2:-15}
timer=$build/bench/ui/rimovar_window_timer
programs=("$build/ui/rimovar" "$(realpath -m "${3:-$build/bench/ui/rimovar_stock_form}")")
baseline=stock-Qt
[ -z "${3:-}" ] || baseline=baseline
for file in "$timer" "${programs[@]}"; do
  [ -x "$file" ] || { echo "missing $file: build first (cmake --build $build)"; exit 1; }
done
command -v xdotool >/dev/null || { echo "the click on Generate needs xdotool"; exit 1; }

source bench/ui/xvfb_session.sh

# One warm-up start of each, so that both find the libraries and fonts in the page cache.
for program in "${programs[@]}"; do "$timer" "$program" "$PWD/data" 200 >/dev/null; done
for round in $(seq "$rounds"); do
  # Alternate which one goes first, so that neither always follows the other.
  if [ $((round % 2)) -eq 1 ]; then order=(0 1); else order=(1 0); fi
  for index in "${order[@]}"; do
    # The middle of the Generate button, in the form's own pixels.
    echo "$index $("$timer" "${programs[$index]}" "$PWD/data" 1000 100 300)" >>"$work/samples"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v i="$1" -v c="$2" '$1 == i { print $c }' "$work/samples" | median; }
ours_ms=$(column 0 2) stock_ms=$(column 1 2)
ours_rss=$(column 0 3) stock_rss=$(column 1 3)
ours_pss=$(column 0 4) stock_pss=$(column 1 4)
ours_rss_used=$(column 0 5) stock_rss_used=$(column 1 5)
ours_pss_used=$(column 0 6) stock_pss_used=$(column 1 6)
printf '%-26s %12s %12s %8s\n' "median of $rounds" rimovar "$baseline" ratio
awk -v a="$ours_ms" -v b="$stock_ms" 'BEGIN { printf "%-26s %12.1f %12.1f %8.3f\n", "start-up to window (ms)", a, b, a / b }'
awk -v a="$ours_rss" -v b="$stock_rss" 'BEGIN { printf "%-26s %12d %12d %8.3f\n", "idle RSS (kB)", a, b, a / b }'
awk -v a="$ours_pss" -v b="$stock_pss" 'BEGIN { printf "%-26s %12d %12d %8.3f\n", "idle PSS (kB)", a, b, a / b }'
awk -v a="$ours_rss_used" -v b="$stock_rss_used" 'BEGIN { printf "%-26s %12d %12d %8.3f\n", "RSS after Generate (kB)", a, b, a / b }'
awk -v a="$ours_pss_used" -v b="$stock_pss_used" 'BEGIN { printf "%-26s %12d %12d %8.3f\n", "PSS after Generate (kB)", a, b, a / b }'
