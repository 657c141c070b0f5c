#!/usr/bin/env bash
# Starts the installed menu launcher, with a stand-in for the program, in a throwaway home.
set -euo pipefail
source "$(dirname "$0")/installed.sh"

# The stand-in tells the folder it was started in.
printf '#!/bin/sh\npwd\n' >"$prefix/bin/rimovar"
home=$root/home
mkdir "$home"

start() {
  (cd / && env -i HOME="$home" PATH=/usr/bin:/bin "$@" "$prefix/bin/rimovar-menu")
}

expect_samples() {
  local folder=$1
  for list in opred skaz sasht dopul; do
    cmp "$data/$list.txt" "$folder/$list.txt"
  done
  [ "$(find "$folder" -mindepth 1 | wc -l)" -eq 4 ] || fail "$folder holds more than the four lists"
}

lists=$root/data/rimovar
[ "$(start XDG_DATA_HOME="$root/data")" = "$lists" ] || fail "first start not in $lists"
expect_samples "$lists"

printf 'ябълка\r\n' >>"$lists/sasht.txt"
cp "$lists/sasht.txt" "$root/edited.txt"
rm "$lists/dopul.txt"
[ "$(start XDG_DATA_HOME="$root/data")" = "$lists" ] || fail "second start not in $lists"
cmp "$root/edited.txt" "$lists/sasht.txt" || fail "the user's edit was overwritten"
cmp "$data/dopul.txt" "$lists/dopul.txt" || fail "a removed list was not put back"

lists=$home/.local/share/rimovar
[ "$(start)" = "$lists" ] || fail "without XDG_DATA_HOME, not started in $lists"
expect_samples "$lists"
