#!/usr/bin/env bash
# The lists a first menu start gives the user come from the installed UTF-8 copies, in the form
# the desktop's editors read as text: well-formed UTF-8, LF line ends, no byte-order mark.
set -euo pipefail
source "$(dirname "$0")/installed.sh"

# A stand-in for the program, so that only the launcher runs.
printf '#!/bin/sh\n' >"$prefix/bin/rimovar"
mkdir "$root/home"
env -i HOME="$root/home" PATH=/usr/bin:/bin XDG_DATA_HOME="$root/data" "$prefix/bin/rimovar-menu" ||
  fail "the menu launcher's first start failed"

for list in opred skaz sasht dopul; do
  file=$root/data/rimovar/$list.txt
  cmp "$copies/$list.txt" "$file" || fail "$list.txt is not the UTF-8 copy of the build"
  iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$list.txt is not well-formed UTF-8"
  # A copy in ASCII alone would be read as Windows-1251, and tell an editor nothing.
  LC_ALL=C grep -q '[^ -~]' "$file" || fail "$list.txt holds no letter beyond ASCII"
  ! LC_ALL=C grep -q $'\r' "$file" || fail "$list.txt holds a CR"
  [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" != efbbbf ] || fail "$list.txt opens with a byte-order mark"
  [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = 0a ] || fail "$list.txt does not end its last line"
done

# The build step on what a sample may hold: what a UTF-8 list would read otherwise is refused,
# with no copy left behind. Each row: name | Windows-1251 input | the copy, or "refused".
convert=$build/packaging/rimovar_utf8_list
while IFS='|' read -r name input expected; do
  printf '%b' "$input" >"$root/in.txt"
  rm -f "$root/out.txt"
  if "$convert" "$root/in.txt" "$root/out.txt" 2>"$root/err"; then
    [ "$expected" != refused ] || fail "$name: converted"
    cmp -s "$root/out.txt" <(printf '%b' "$expected") ||
      fail "$name: the copy is $(od -An -tx1 "$root/out.txt")"
  else
    [ "$expected" = refused ] || fail "$name: refused: $(cat "$root/err")"
    [ ! -e "$root/out.txt" ] || fail "$name: a copy is left"
  fi
done <<'ROWS'
each_line_end|\xea\xed\xe8\xe3\xe0\r\n;c\r\xec\xee\xf0\xe5|книга\n;c\nморе
cr_cr_lf|a\r\r\nb\r\n|a\n\nb\n
end_of_file_mark|a\r\n\x1ab\r\n|a\n
no_break_space_and_quote|\xc0\xa0\x93\r\n|А\xc2\xa0\xe2\x80\x9c\n
lf_alone|a\nb\r\n|refused
unused_byte|a\x98\r\n|refused
ROWS
echo "a first menu start gives the user the four UTF-8 lists"
