#!/usr/bin/env bash
# Takes the command that makes a Windows-1251 list from a UTF-8 one out of a README and runs it on
# small lists: one with a byte-order mark, ѝ and Unix line ends and one with CR LF must become
# Windows-1251 with CR LF byte for byte, readable by all, and leave no other file, also when the
# input is the list itself or has a work file's name (the old fixed ones, or one left by a failed
# run, which is what a user mends after iconv's "position N"). Each way it can fail (a misspelt
# input, a character Windows-1251 lacks, a folder that can't be written, a full disk) must fail
# the command, say why and leave the old list byte for byte, with no file behind but those the
# text after the command names. The input stays as it was either way. Given the manual page as
# well, checks that it shows the same command and names those files too.
set -euo pipefail
source "$(dirname "$0")/docs_support.sh"

list_blocks "$readme" "$work/blocks"
to_list=$(grep -l -e iconv "$work/blocks"/block* 2>/dev/null || true)
[ -n "$to_list" ] && [ "$(grep -c . <<<"$to_list")" -eq 1 ] \
  || { echo "FAIL: the README should show exactly one iconv command" >&2; exit 1; }
grep -q -- '-t WINDOWS-1251' "$to_list" || fail "the command does not convert to Windows-1251"
# The text from the command to the next heading, which names the files a failure leaves.
# (awk -v would read the backslashes of the command.)
told=$(last=$(tail -n 1 "$to_list") awk '
  found && /^#/ { exit }
  found { print }
  $0 == ENVIRON["last"] { found = 1 }' "$readme")
page=
if [ -n "${2-}" ]; then
  flat() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
  page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$2" 2>/dev/null | flat)
  # The same command, a line break or two aside.
  grep -q -F -- "$(flat <"$to_list")" <<<"$page" || fail "the manual page lacks: $(cat "$to_list")"
  # What the page says besides the command, which names the files itself.
  page=${page/"$(flat <"$to_list")"/}
fi

# with_input NAME: the command as a user runs it on the input NAME, in a file of its own.
[ "$(grep -o -F my-nouns.txt "$to_list" | wc -l)" -eq 1 ] ||
  fail "the command should name its input my-nouns.txt once"
with_input() {
  sed "s/my-nouns\.txt/$1/" "$to_list" >"$work/command.$1"
  echo "$work/command.$1"
}

# names FILE: whether one of the names on standard input is FILE, or a pattern of the work files
# that fits it, where XXXXXX stands for the six characters mktemp picks.
names() {
  local name
  while read -r name; do
    # shellcheck disable=SC2053 # the name is a pattern
    [[ $1 == ${name//XXXXXX/??????} ]] && return 0
  done
  return 1
}

# expect_input NAME INPUT: the input as the setup wrote it, unless it is the list or missing.
expect_input() {
  [ "$2" != sasht.txt ] && [ -f "$work/out/setup/$2" ] || return 0
  if [ ! -f "$work/out/after/$2" ]; then
    fail "$1: the input $2 is gone"
  elif ! cmp -s "$work/out/setup/$2" "$work/out/after/$2"; then
    fail "$1: the input $2 was changed"
  fi
}

expect_bytes() {
  local what=$1 file=$2 expected=$3
  if [ ! -f "$file" ]; then
    fail "$what: $(basename "$file") is gone"
  elif ! cmp -s "$file" <(printf '%b' "$expected"); then
    fail "$what: $(basename "$file") is $(od -An -tx1 "$file" | tr -s ' \n' ' ')"
  fi
}

# "; моите съществителни", "книга", "къщата и", "И", "море" in Windows-1251, each with CR LF.
list='\x3b\x20\xec\xee\xe8\xf2\xe5\x20\xf1\xfa\xf9\xe5\xf1\xf2\xe2\xe8\xf2\xe5\xeb\xed\xe8\r\n'
list+='\xea\xed\xe8\xe3\xe0\r\n\xea\xfa\xf9\xe0\xf2\xe0\x20\xe8\r\n\xc8\r\n\xec\xee\xf0\xe5\r\n'
bom='\xef\xbb\xbf'

# Each row: name | the input's name | its UTF-8 text. Every one must give the same list, and
# nothing else.
while IFS='|' read -r name input text; do
  attempt "$name" plain "printf '%b' '$text' >$input" "$(with_input "$input")" || continue
  status=$(cat "$work/out/status")
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/out/stderr")"
  expect_bytes "$name" "$work/out/after/sasht.txt" "$list"
  [[ $(stat -c %A "$work/out/after/sasht.txt") == ?r??r??r?? ]] ||
    fail "$name: sasht.txt is $(stat -c %A "$work/out/after/sasht.txt"), not readable by all"
  expect_input "$name" "$input"
  [ -z "$(left_behind)" ] || fail "$name: the command left behind $(left_behind | paste -sd ' ')"
done <<ROWS
bom_y_grave_and_lf|my-nouns.txt|${bom}; моите съществителни\nкнига\nкъщата ѝ\nЍ\nморе\n
without_bom_with_cr_lf|my-nouns.txt|; моите съществителни\r\nкнига\r\nкъщата ѝ\r\nЍ\r\nморе\r\n
the_list_itself|sasht.txt|${bom}; моите съществителни\nкнига\nкъщата ѝ\nЍ\nморе\n
old_utf8_work_file|sasht.utf8|; моите съществителни\r\nкнига\r\nкъщата и\r\nИ\r\nморе\r\n
old_new_work_file|sasht.new|; моите съществителни\nкнига\nкъщата ѝ\nЍ\nморе\n
work_file_left_behind|sasht.utf8.Q7x2Lm|; моите съществителни\r\nкнига\r\nкъщата и\r\nИ\r\nморе\r\n
ROWS

# Each row: name | how the command runs | the input's name | the setup in its folder | what
# stderr tells. The command must fail, say why, leave the old list and the input, and leave no
# file the text does not name.
while IFS='|' read -r name mode input setup told_why; do
  attempt "$name" "$mode" "$setup" "$(with_input "$input")" || continue
  status=$(cat "$work/out/status")
  [ "$status" -ne 0 ] || fail "$name: the command succeeded"
  grep -q -F -- "$told_why" "$work/out/stderr" ||
    fail "$name: stderr does not tell '$told_why': $(cat "$work/out/stderr")"
  expect_bytes "$name" "$work/out/after/sasht.txt" 'old\r\n'
  expect_input "$name" "$input"
  for file in $(left_behind); do
    grep -o '`[^`]*`' <<<"$told" | tr -d '`' | names "$file" ||
      fail "$name: the README does not name $file, left behind"
    [ -z "${2-}" ] || tr -s ' ' '\n' <<<"$page" | sed 's/[,.;:]*$//' | names "$file" ||
      fail "$name: the manual page does not name $file, left behind"
  done
done <<'ROWS'
misspelt_input|plain|my-nouns.txt|printf 'книга\n' >my-nuons.txt|my-nouns.txt
lacking_character|plain|my-nouns.txt|printf 'книга\nѣ\nморе\n' >my-nouns.txt|iconv
folder_not_writable|user|my-nouns.txt|printf 'книга\n' >my-nouns.txt && chmod 555 .|Permission denied
full_disk|full|my-nouns.txt|printf 'книга\n' >my-nouns.txt && fill 0|No space left on device
full_before_iconv|full|my-nouns.txt|printf 'книга\n' >my-nouns.txt && fill 1|No space left on device
lacking_character_in_old_utf8_work_file|plain|sasht.utf8|printf 'книга\nѣ\r\n' >sasht.utf8|iconv
lacking_character_in_old_new_work_file|plain|sasht.new|printf 'книга\nѣ\n' >sasht.new|iconv
full_disk_on_a_work_file_left_behind|full|sasht.new.Q7x2Lm|printf 'книга\n' >sasht.new.Q7x2Lm && fill 0|No space left on device
ROWS

finish "the README's conversion command does what the README says"
