#!/usr/bin/env bash
# The lists a first menu start gives the user come from the installed UTF-8 copies, in the form
# the desktop's editors read as text: well-formed UTF-8, LF line ends, no byte-order mark.
set -euo pipefail
source "$(dirname "$0")/installed.sh"
copies=$build/packaging/utf-8

# A stand-in for the program, so that only the launcher runs.
printf '#!/bin/sh\n' >"$prefix/bin/rimovar"
mkdir "$root/home"
env -i HOME="$root/home" PATH=/usr/bin:/bin XDG_DATA_HOME="$root/data" "$prefix/bin/rimovar-menu"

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
echo "a first menu start gives the user the four UTF-8 lists"
