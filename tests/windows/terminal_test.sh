#!/usr/bin/env bash
# The Windows program in a terminal under Wine: --help, --version, the print mode, the options it
# refuses and a list folder without the lists.
#
#   terminal_test.sh RUNNER PROGRAM.exe LIST_FOLDER VERSION
#
# RUNNER runs a Windows program (scripts/wine_run.sh). Output goes to files, as Wine passes a
# program's standard handles to files faithfully. Line ends are the port's choice: CRs are
# dropped before comparing.
set -euo pipefail
runner=$(realpath "$1")
program=$(realpath "$2")
lists=$(realpath "$3")
version=$4
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export LC_ALL=C.UTF-8

# The program runs in FOLDER in the C locale, which Wine gives it as English.
run() {
  local folder=$1
  shift
  set +e
  (cd "$folder" && env LANG=C.UTF-8 LC_ALL=C.UTF-8 "$runner" "$program" "$@" \
    >"$work/out.raw" 2>"$work/err.raw")
  status=$?
  set -e
  tr -d '\r' <"$work/out.raw" >"$work/out"
  tr -d '\r' <"$work/err.raw" >"$work/err"
}
lines_of() { wc -l <"$1"; }
expect_status() {
  [ "$status" -eq "$1" ] || fail "$row: status $status, not $1; stderr: $(cat "$work/err")"
}
expect_quiet() {
  [ ! -s "$work/$1" ] || fail "$row: std$1 not empty: $(head -c 300 "$work/$1")"
}

# Lists of one entry each, as Windows editors save them: every sentence is one of two.
mkdir "$work/one" "$work/empty_dir"
printf '\xe4\xee\xe1\xfa\xf0.\r\n' >"$work/one/opred.txt"      # добър., its ъ fleeting
printf '\xe2\xe8\xe6\xe4\xe0\r\n' >"$work/one/skaz.txt"         # вижда
printf '\xea\xed\xe8\xe3\xe0\r\n' >"$work/one/sasht.txt"        # книга
printf '\xe2 \xe3\xee\xf0\xe0\xf2\xe0\r\n' >"$work/one/dopul.txt"  # в гората
one_sentences=$'Добрата книга вижда добрата книга.\nДобрата книга вижда в гората.'

# name | count | arguments
while IFS='|' read -r row count args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "$work/one" "${arguments[@]}"
  expect_status 0
  expect_quiet err
  [ "$(lines_of "$work/out")" -eq "$count" ] || fail "$row: $(lines_of "$work/out") lines, not $count"
  iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null || fail "$row: output not UTF-8"
  unexpected=$(grep -vxF -- "$one_sentences" "$work/out" || true)
  [ -z "$unexpected" ] || fail "$row: unexpected sentence: $unexpected"
done <<'ROWS'
print_long|5|--print 5
print_short|3|-p 3
print_with_equals|2|--print=2
print_the_last_count_given|4|--print 9 -p 4
ROWS

row=print_samples
run "$lists" --print 100
expect_status 0
expect_quiet err
[ "$(grep -cE '^[[:upper:]].* .* .* .*\.$' "$work/out")" -eq 100 ] || fail "$row: $(head -3 "$work/out")"

# name | status | text the one line on stderr names | arguments
while IFS='|' read -r row code named args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "$work/one" "${arguments[@]}"
  expect_status "$code"
  expect_quiet out
  [ "$(lines_of "$work/err")" -eq 1 ] || fail "$row: not one line on stderr: $(cat "$work/err")"
  grep -qF -- "$named" "$work/err" || fail "$row: stderr does not name '$named': $(cat "$work/err")"
done <<'ROWS'
count_zero|2|'0'|--print 0
count_above_the_most|2|'1000001'|--print 1000001
count_not_a_number|2|'abc'|--print abc
count_missing|2|--print|--print
unknown_long|2|'--bogus'|--bogus
unknown_short|2|'-x'|-x
an_argument|2|'lists.txt'|lists.txt
ROWS

# name | first line of the output | arguments
while IFS='|' read -r row first args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "$work/one" "${arguments[@]}"
  expect_status 0
  expect_quiet err
  [ "$(head -n 1 "$work/out")" = "$first" ] || fail "$row: first line $(head -n 1 "$work/out")"
done <<ROWS
help|Usage: rimovar [--print N]|--help
help_short|Usage: rimovar [--print N]|-h
version|rimovar $version|--version
ROWS

# A folder without the lists: the box's text on standard error, nothing on standard output.
row=no_lists
run "$work/empty_dir" --print 3
expect_status 1
expect_quiet out
[ "$(head -n 1 "$work/err")" = "File not found." ] || fail "$row: message $(head -n 1 "$work/err")"
grep -qxF -- "Файл: opred.txt" "$work/err" || fail "$row: the list not named: $(cat "$work/err")"
echo "terminal under Wine: all rows passed"
