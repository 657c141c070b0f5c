#!/usr/bin/env bash
# A guide's test on a machine without setpriv and unshare skips the cases it cannot make and
# says so to CTest, with status 77, where a run would pass them over in silence: runs the test
# of the conversion command with a PATH that holds every command of the system's but those two.
# Usage: skip_test.sh README MANUAL
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each folder of PATH again, as links, without the two.
path=
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  copy=$work/path${#path}
  mkdir "$copy"
  cp -rs "$(realpath "$folder")/." "$copy/"
  rm -f "$copy/setpriv" "$copy/unshare"
  path+=${path:+:}$copy
done
status=0
PATH=$path bash "$(dirname "$0")/conversion_test.sh" "$@" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 77 ] || { echo "FAIL: status $status, not 77: $(cat "$work/out")"; exit 1; }
grep -q '^skipped: .*full_disk' "$work/out" || { echo "FAIL: no skip said: $(cat "$work/out")"; exit 1; }
! grep -q FAIL "$work/out" || { echo "FAIL: a case failed: $(cat "$work/out")"; exit 1; }
echo "a guide's test that skips a case says so to CTest"
