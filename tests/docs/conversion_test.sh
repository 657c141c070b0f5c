#!/usr/bin/env bash
# Takes the two list conversion commands out of a README and runs them on small lists: a UTF-8
# list with a byte-order mark, ѝ and Unix line ends must become Windows-1251 with CR LF byte for
# byte and come back as clean UTF-8; a character Windows-1251 lacks must fail the command. Given
# the manual page as well, checks that it shows the same commands.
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
[ -f "$work/command1" ] && [ -f "$work/command2" ] && [ ! -f "$work/command3" ] \
  || { echo "FAIL: the README should show exactly two iconv commands" >&2; exit 1; }
to_list=$work/command1
to_utf8=$work/command2
grep -q -- '-t WINDOWS-1251' "$to_list" || fail "the first command does not convert to Windows-1251"
grep -q -- '-f WINDOWS-1251' "$to_utf8" || fail "the second command does not convert from Windows-1251"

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

# Back to UTF-8: Unix line ends, no byte-order mark, и where ѝ was.
status=$(run "$to_utf8" sasht.txt "$list")
[ "$status" -eq 0 ] || fail "back to UTF-8: exit status $status: $(cat "$work/stderr")"
expect_bytes "back to UTF-8" "$work/run/my-nouns.txt" '; моите съществителни\nкнига\nкъщата и\nИ\nморе\n'

# ѣ has no Windows-1251 byte: the command fails, says so, and leaves the old list alone.
status=$(run "$to_list" my-nouns.txt 'книга\nѣ\nморе\n' 'old\r\n')
[ "$status" -ne 0 ] || fail "a character Windows-1251 lacks: the command succeeded"
grep -q iconv "$work/stderr" || fail "a character Windows-1251 lacks: nothing said on stderr"
expect_bytes "a character Windows-1251 lacks" "$work/run/sasht.txt" 'old\r\n'

# The one byte Windows-1251 leaves unused fails the way back as loudly.
status=$(run "$to_utf8" sasht.txt 'a\x98\r\n')
[ "$status" -ne 0 ] || fail "byte 0x98: the way back succeeded"

# The manual page shows the same two commands, a line break or two aside.
if [ -n "${2-}" ]; then
  flat() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
  page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$2" 2>/dev/null | flat)
  for command in "$to_list" "$to_utf8"; do
    grep -q -F -- "$(flat <"$command")" <<<"$page" || fail "the manual page lacks: $(cat "$command")"
  done
fi

[ "$failures" -eq 0 ] || exit 1
echo "both README conversion commands do what the README says"
