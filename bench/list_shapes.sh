#!/usr/bin/env bash
# What a Generate pays for one big list of each shape, as a ratio to `wc -l` over the same file
# in the same run, both in wall time with the file in the page cache. Usage: list_shapes.sh [BUILD] [MIB]; the lists, MIB each (256 unless told),
# are made in a folder of their own under TMPDIR and removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
mib=${2:-256}
bench=$build/bench/rimovar_core_bench
[ -x "$bench" ] || { echo "missing $bench: build first (cmake --build $build)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lists=$work/lists
mkdir "$lists"
filler() { head -c $((mib << 20)) /dev/zero | tr '\0' "$1"; }
repeated() { { yes "$1" || true; } | head -c $((mib << 20)); }

filler x >"$lists/long_entry.txt"
{ printf ';'; filler x; } >"$lists/long_comment.txt"
repeated $'abcdefgh\r' >"$lists/short_entries.txt"
repeated $';abcdefg\r' >"$lists/short_comments.txt"
repeated $'\r' >"$lists/blank_lines.txt"
repeated $';abc\r\n\r' >"$lists/comments_and_blanks.txt"
{ printf ';a\nb'; filler x; } >"$lists/lone_lf_early.txt"
{ printf ';'; filler x; printf '\n'; } >"$lists/lone_lf_late.txt"
{ printf ';a\r\n\x1A'; filler x; } >"$lists/eof_mark_early.txt"
# UTF-8 lists: Cyrillic letters of two bytes each; and ASCII whose first letter above 0x7F,
# which tells that the list is UTF-8, comes only at its end.
cyrillic() { { yes 'дума' | tr -d '\n' || true; } | head -c $((mib << 20)); }
cyrillic >"$lists/utf8_long_entry.txt"
{ printf ';'; cyrillic; } >"$lists/utf8_long_comment.txt"
{ repeated $';abcdefg\n'; printf 'нов\n'; } >"$lists/utf8_lf_comments_letter_last.txt"
{ repeated $'abcdefg\n'; printf 'нов\n'; } >"$lists/utf8_lf_entries_letter_last.txt"
{ repeated $';abcdef\r'; printf 'нов\r\n'; } >"$lists/utf8_crlf_comments_letter_last.txt"
{ repeated $';коментар\n\n'; } >"$lists/utf8_lf_comments_and_blanks.txt"
{ repeated $';comment\n\n'; } >"$lists/ascii_lf_comments_and_blanks.txt"

RIMOVAR_LIST_SHAPES=$lists "$bench" --benchmark_filter='^Shape' --benchmark_format=csv \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null >"$work/csv"
# The best of five of each, in wall time: on a shared machine the others are the same run slowed
# down by its neighbours.
# "two reads" is the floor of a list read twice, its bytes read twice and not looked at, as a
# ratio to the same `wc -l`. Every shape's bound is 3 times `wc -l`, a list read once or twice
# alike; the last column says whether it holds. Printed, not a failure: the smoke run's lists of
# 1 MiB are too short to judge.
bound=3
printf '%-34s %10s %10s %7s %10s %16s %6s   (%d MiB each, best of 5)\n' shape "ours ms" "wc -l ms" \
  ratio "two reads" "extra peak KiB" "<= ${bound}x" "$mib"
awk -F, -v bound="$bound" '
  $1 ~ /_min"?$/ {
    name = $1; gsub(/"/, "", name); sub(/_min$/, "", name)
    split(name, part, "/")
    if (part[1] == "Shape") { ours[part[2]] = $3; peak[part[2]] = $NF }
    else if (part[1] == "ShapeWc") wc[part[2]] = $3
    else twice[part[2]] = $3
  }
  END {
    for (shape in ours)
      printf "%-34s %10.3f %10.3f %7.3f %10.3f %16s %6s\n", shape, ours[shape], wc[shape],
        ours[shape] / wc[shape], twice[shape] / wc[shape], peak[shape],
        ours[shape] <= bound * wc[shape] ? "yes" : "NO"
  }' "$work/csv" | sort >"$work/table"
cat "$work/table"
echo "$(grep -c ' NO$' "$work/table" || true) of $(wc -l <"$work/table") shapes over ${bound} times wc -l"
