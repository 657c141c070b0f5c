#!/usr/bin/env bash
# Start-up to the mapped window, idle memory and memory after the first Generate (a click on the
# Generate button) of rimovar against the same form built from stock Qt widgets, or against
# other programs such as rimovar built from earlier commits, measured in turn in one run under
# Xvfb. Usage: startup_bench.sh [BUILD] [ROUNDS] [BASELINE...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
rounds=${2:-15}
timer=$build/bench/ui/rimovar_window_timer
programs=("$build/ui/rimovar")
names=(rimovar)
if [ $# -gt 2 ]; then
  for baseline in "${@:3}"; do
    programs+=("$(realpath -m "$baseline")")
    names+=("baseline$((${#names[@]}))")
  done
  [ $# -gt 3 ] || names[1]=baseline
else
  programs+=("$build/bench/ui/rimovar_stock_form")
  names+=(stock-Qt)
fi
for file in "$timer" "${programs[@]}"; do
  [ -x "$file" ] || { echo "missing $file: build first (cmake --build $build)"; exit 1; }
done
command -v xdotool >/dev/null || { echo "the click on Generate needs xdotool"; exit 1; }

source bench/ui/xvfb_session.sh

# One warm-up start of each, so that all find the libraries and fonts in the page cache.
for program in "${programs[@]}"; do "$timer" "$program" "$PWD/data" 200 >/dev/null; done
count=${#programs[@]}
for round in $(seq "$rounds"); do
  # The order turns by one each round, so that none always follows the same one.
  for turn in $(seq 0 $((count - 1))); do
    index=$(((turn + round) % count))
    # The middle of the Generate button, in the form's own pixels.
    echo "$round $index $("$timer" "${programs[$index]}" "$PWD/data" 1000 100 300)" >>"$work/samples"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# column INDEX FIELD: the median of one figure of one program over the rounds.
column() { awk -v i="$1" -v c="$2" '$2 == i { print $c }' "$work/samples" | median; }
# ratios INDEX: the median over the rounds of rimovar's start-up over that program's in the round.
ratios() {
  awk -v i="$1" '$2 == 0 { ours[$1] = $3 } $2 == i { theirs[$1] = $3 }
    END { for (r in ours) if (r in theirs) print ours[r] / theirs[r] }' "$work/samples" | median
}

printf '%-30s %10s' "median of $rounds" "${names[0]}"
for index in $(seq 1 $((count - 1))); do printf ' %10s %7s' "${names[$index]}" ratio; done
echo
# row LABEL FIELD FORMAT: one figure of each program, each with rimovar's over it.
row() {
  local ours theirs
  ours=$(column 0 "$2")
  awk -v l="$1" -v a="$ours" -v f="%10$3" 'BEGIN { printf "%-30s " f, l, a }'
  for index in $(seq 1 $((count - 1))); do
    theirs=$(column "$index" "$2")
    awk -v a="$ours" -v b="$theirs" -v f="%10$3" 'BEGIN { printf " " f " %7.3f", b, a / b }'
  done
  echo
}
row "start-up to window (ms)" 3 .1f
printf '%-30s %10s' "  median of the rounds' ratios" ""
for index in $(seq 1 $((count - 1))); do printf ' %10s %7.3f' "" "$(ratios "$index")"; done
echo
row "idle RSS (kB)" 4 d
row "idle PSS (kB)" 5 d
row "RSS after Generate (kB)" 6 d
row "PSS after Generate (kB)" 7 d
for index in $(seq 1 $((count - 1))); do echo "${names[$index]}: ${programs[$index]}"; done
