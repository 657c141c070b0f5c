#!/usr/bin/env bash
# Takes the command that makes a Windows-1251 list from a UTF-8 one out of a README and runs it on
# small lists: one with a byte-order mark, ѝ and Unix line ends and one with CR LF must become
# Windows-1251 with CR LF byte for byte, and leave no other file. Each way it can fail (a misspelt
# input, a character Windows-1251 lacks, a folder that can't be written, a full disk) must fail
# the command, say why and leave the old list byte for byte, with no file behind but those the
# text after the command names. Given the manual page as well, checks that it shows the same
# command and names those files too.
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

# Each row: name, UTF-8 input. Every one must give the same list, and nothing else.
while IFS='|' read -r name input; do
  attempt "$name" plain "printf '%b' '$input' >my-nouns.txt" "$to_list" || continue
  status=$(cat "$work/out/status")
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/out/stderr")"
  expect_bytes "$name" "$work/out/after/sasht.txt" "$list"
  [ -z "$(left_behind)" ] || fail "$name: the command left behind $(left_behind | paste -sd ' ')"
done <<ROWS
bom_y_grave_and_lf|${bom}; моите съществителни\nкнига\nкъщата ѝ\nЍ\nморе\n
without_bom_with_cr_lf|; моите съществителни\r\nкнига\r\nкъщата ѝ\r\nЍ\r\nморе\r\n
ROWS

# Each row: name | how the command runs | the setup in its folder | what stderr tells. The
# command must fail, say why, leave the old list and leave no file the text does not name.
while IFS='|' read -r name mode setup told_why; do
  attempt "$name" "$mode" "$setup" "$to_list" || continue
  status=$(cat "$work/out/status")
  [ "$status" -ne 0 ] || fail "$name: the command succeeded"
  grep -q -F -- "$told_why" "$work/out/stderr" ||
    fail "$name: stderr does not tell '$told_why': $(cat "$work/out/stderr")"
  expect_bytes "$name" "$work/out/after/sasht.txt" 'old\r\n'
  for file in $(left_behind); do
    grep -q -F -- "\`$file\`" <<<"$told" || fail "$name: the README does not name $file, left behind"
    [ -z "${2-}" ] || grep -q -F -- "$file" <<<"$page" ||
      fail "$name: the manual page does not name $file, left behind"
  done
done <<'ROWS'
misspelt_input|plain|printf 'книга\n' >my-nuons.txt|my-nouns.txt
lacking_character|plain|printf 'книга\nѣ\nморе\n' >my-nouns.txt|iconv
folder_not_writable|user|printf 'книга\n' >my-nouns.txt && chmod 555 .|Permission denied
full_disk|full|printf 'книга\n' >my-nouns.txt && fill 0|No space left on device
full_before_iconv|full|printf 'книга\n' >my-nouns.txt && fill 1|No space left on device
ROWS

finish "the README's conversion command does what the README says"
