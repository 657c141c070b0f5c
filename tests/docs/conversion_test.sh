#!/usr/bin/env bash
# Takes the command that makes a Windows-1251 list from a UTF-8 one out of a README and runs it on
# small lists: one with a byte-order mark, ѝ and Unix line ends and one with CR LF must become
# Windows-1251 with CR LF byte for byte; a character Windows-1251 lacks must fail the command and
# leave the old list. Given the manual page as well, checks that it shows the same command.
set -euo pipefail
source "$(dirname "$0")/docs_support.sh"

# The sh blocks of the list-writing section (up to the next top-level heading) that call iconv,
# each into a file of its own, in their order.
heading=$(readme_heading "$readme" lists)
awk -v dir="$work" -v heading="$heading" '
  /^## / { in_section = ($0 == heading) }
  in_section && /^```sh$/ { in_block = 1; block = ""; next }
  in_block && /^```$/ {
    in_block = 0
    if (block ~ /iconv/) printf "%s", block > (dir "/command" ++count)
    next
  }
  in_block { block = block $0 "\n" }
' "$readme"
[ -f "$work/command1" ] && [ ! -f "$work/command2" ] \
  || { echo "FAIL: the README should show exactly one iconv command" >&2; exit 1; }
to_list=$work/command1
grep -q -- '-t WINDOWS-1251' "$to_list" || fail "the command does not convert to Windows-1251"

# Runs a command file in a fresh folder holding the given input; prints its exit status.
run() {
  local command=$1 input_name=$2 input=$3
  rm -rf "$work/run" && mkdir "$work/run"
  printf '%b' "$input" >"$work/run/$input_name"
  [ -z "${4-}" ] || printf '%b' "$4" >"$work/run/sasht.txt"
  local status=0
  (cd "$work/run" && sh "$command") 2>"$work/stderr" || status=$?
  echo "$status"
}

expect_bytes() {
  local what=$1 file=$2 expected=$3
  if [ ! -f "$file" ]; then
    fail "$what: $(basename "$file") was not written"
  elif ! cmp -s "$file" <(printf '%b' "$expected"); then
    fail "$what: $(basename "$file") is $(od -An -tx1 "$file" | tr -s ' \n' ' ')"
  fi
}

# "; моите съществителни", "книга", "къщата и", "И", "море" in Windows-1251, each with CR LF.
list='\x3b\x20\xec\xee\xe8\xf2\xe5\x20\xf1\xfa\xf9\xe5\xf1\xf2\xe2\xe8\xf2\xe5\xeb\xed\xe8\r\n'
list+='\xea\xed\xe8\xe3\xe0\r\n\xea\xfa\xf9\xe0\xf2\xe0\x20\xe8\r\n\xc8\r\n\xec\xee\xf0\xe5\r\n'
bom='\xef\xbb\xbf'

# Each row: name, UTF-8 input. Every one must give the same list.
while IFS='|' read -r name input; do
  status=$(run "$to_list" my-nouns.txt "$input")
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/stderr")"
  expect_bytes "$name" "$work/run/sasht.txt" "$list"
done <<ROWS
bom_y_grave_and_lf|${bom}; моите съществителни\nкнига\nкъщата ѝ\nЍ\nморе\n
without_bom_with_cr_lf|; моите съществителни\r\nкнига\r\nкъщата ѝ\r\nЍ\r\nморе\r\n
ROWS

# ѣ has no Windows-1251 byte: the command fails, says so, and leaves the old list alone.
status=$(run "$to_list" my-nouns.txt 'книга\nѣ\nморе\n' 'old\r\n')
[ "$status" -ne 0 ] || fail "a character Windows-1251 lacks: the command succeeded"
grep -q iconv "$work/stderr" || fail "a character Windows-1251 lacks: nothing said on stderr"
expect_bytes "a character Windows-1251 lacks" "$work/run/sasht.txt" 'old\r\n'

# The manual page shows the same command, a line break or two aside.
if [ -n "${2-}" ]; then
  flat() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
  page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$2" 2>/dev/null | flat)
  grep -q -F -- "$(flat <"$to_list")" <<<"$page" || fail "the manual page lacks: $(cat "$to_list")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the README's conversion command does what the README says"
