#!/usr/bin/env bash
# Takes the Vim command for editing a list out of a README and runs it without a terminal:
# an edit saved with :wq must keep Windows-1251 and CR LF, and a list with Unix line ends must
# come back with CR LF; a save that can't be made, of a character Windows-1251 lacks or on a full
# disk, must leave the list as it was.
set -euo pipefail
source "$(dirname "$0")/docs_support.sh"

# The one line of the list-writing section's sh blocks that starts Vim.
list_blocks "$readme" "$work/blocks"
command=$(cat "$work/blocks"/block* 2>/dev/null | grep '^vim ' || true)
[ "$(printf '%s\n' "$command" | grep -c .)" -eq 1 ] \
  || { echo "FAIL: the README should show exactly one vim command, found: $command" >&2; exit 1; }
case $command in
  *' sasht.txt') ;;
  *) echo "FAIL: the vim command should open sasht.txt: $command" >&2; exit 1 ;;
esac

# Runs the README's command in Ex mode with an edit and :wq after it, in a UTF-8 locale as
# the README asks, on the given bytes; the result is left in $work/sasht.txt.
edit() {
  printf '%b' "$1" >"$work/sasht.txt"
  (cd "$work" && LC_ALL=C.UTF-8 sh -c "${command/#vim /vim -X -es } -c '$2' -c wq" </dev/null) \
    || fail "vim failed on $1"
}

expect_bytes() {
  if ! cmp -s "$work/sasht.txt" <(printf '%b' "$2"); then
    fail "$1: sasht.txt is $(od -An -tx1 "$work/sasht.txt" | tr -s ' \n' ' ')"
  fi
}

# ";c", "книга" in Windows-1251; the edit appends "ята" (UTF-8 here, the editor's own text).
edit ';c\r\n\xea\xed\xe8\xe3\xe0\r\n' 'call setline(2, getline(2) . "ята")'
expect_bytes "an edit" ';c\r\n\xea\xed\xe8\xe3\xe0\xff\xf2\xe0\r\n'

# A list saved with Unix line ends, which the program would read as one comment line.
edit ';c\n\xea\xed\xe8\xe3\xe0\n\xec\xee\xf0\xe5\n' 'call setline(3, getline(3))'
expect_bytes "Unix line ends" ';c\r\n\xea\xed\xe8\xe3\xe0\r\n\xec\xee\xf0\xe5\r\n'

# Each row: name | how it runs | setup | edit. Vim must fail to save and leave the list as it was.
while IFS='|' read -r name mode setup change; do
  printf '%s\n' "${command/#vim /vim -X -es } -c '$change' -c wq" >"$work/vim_command"
  attempt "$name" "$mode" "$setup" "$work/vim_command" || continue
  [ "$(cat "$work/out/status")" -ne 0 ] || fail "$name: vim saved"
  cmp -s "$work/out/after/sasht.txt" <(printf 'old\r\n') ||
    fail "$name: sasht.txt is $(od -An -tx1 "$work/out/after/sasht.txt" | tr -s ' \n' ' ')"
done <<'ROWS'
lacking_character|plain|:|call setline(1, "ѣ")
full_disk|full|fill 0|call setline(1, "нов")
ROWS

finish "the README's vim command keeps a list in Windows-1251 with CR LF"
