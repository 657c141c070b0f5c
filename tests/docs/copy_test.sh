#!/usr/bin/env bash
# Takes the command that copies the samples to a folder of the user's own out of a README and runs
# it in a stand-in for the clone: into a new folder it copies the build's four UTF-8 samples, and
# a folder that is there already is left as it was, file for file, byte for byte.
set -euo pipefail
source "$(dirname "$0")/docs_support.sh"

list_blocks "$readme" "$work/blocks"
command=$(cat "$work/blocks"/block* 2>/dev/null | grep '^mkdir ' || true)
[ -n "$command" ] && [ "$(grep -c . <<<"$command")" -eq 1 ] \
  || { echo "FAIL: the README should show exactly one mkdir command, found: $command" >&2; exit 1; }
# The folder of the run is both the clone and the home.
printf 'HOME=$(pwd)\n%s\n' "$command" >"$work/copy_command"
samples='mkdir -p build/packaging/utf-8 && for list in opred skaz sasht dopul; do
  printf "%s\n" "$list" >build/packaging/utf-8/$list.txt; done'

attempt "a new folder" plain "$samples" "$work/copy_command"
[ "$(cat "$work/out/status")" -eq 0 ] || fail "a new folder: the copy failed: $(cat "$work/out/stderr")"
for list in opred skaz sasht dopul; do
  cmp -s "$work/out/after/my-lists/$list.txt" <(printf '%s\n' "$list") ||
    fail "a new folder: $list.txt is not the build's sample"
done
[ "$(ls -A "$work/out/after/my-lists" | wc -l)" -eq 4 ] ||
  fail "a new folder: it holds $(ls -A "$work/out/after/my-lists" | paste -sd ' ')"

attempt "a folder there already" plain "$samples && mkdir my-lists && printf 'mine\r\n' >my-lists/sasht.txt" \
  "$work/copy_command"
[ "$(cat "$work/out/status")" -ne 0 ] || fail "a folder there already: the command succeeded"
cmp -s "$work/out/after/my-lists/sasht.txt" <(printf 'mine\r\n') ||
  fail "a folder there already: the user's sasht.txt was overwritten"
[ "$(ls -A "$work/out/after/my-lists")" = sasht.txt ] ||
  fail "a folder there already: it holds $(ls -A "$work/out/after/my-lists" | paste -sd ' ')"

finish "the README's copy of the samples never touches a folder that is there"
