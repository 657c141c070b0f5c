#!/usr/bin/env bash
# Starts the installed menu launcher, with a stand-in for the program, in a throwaway home.
set -euo pipefail
source "$(dirname "$0")/installed.sh"

# The stand-in tells the folder it was started in, the reason the launcher hands it, then its
# arguments.
printf '#!/bin/sh\npwd\necho "${RIMOVAR_MENU_PROBLEM-(none)}"\nprintf "%%s\\n" "$@"\n' >"$prefix/bin/rimovar"
home=$root/home
mkdir "$home"

start() {
  (cd / && env -i HOME="$home" PATH=/usr/bin:/bin "$@" "$prefix/bin/rimovar-menu")
}
# The folder a start runs the program in: the stand-in's first line.
started_in() { start "$@" | sed -n 1p; }

lists=$root/data/rimovar
[ "$(started_in XDG_DATA_HOME="$root/data")" = "$lists" ] || fail "first start not in $lists"
expect_samples "$lists"

printf 'ябълка\r\n' >>"$lists/sasht.txt"
cp "$lists/sasht.txt" "$root/edited.txt"
rm "$lists/dopul.txt"
[ "$(started_in XDG_DATA_HOME="$root/data")" = "$lists" ] || fail "second start not in $lists"
cmp "$root/edited.txt" "$lists/sasht.txt" || fail "the user's edit was overwritten"
cmp "$samples/dopul.txt" "$lists/dopul.txt" || fail "a removed list was not put back"

# A folder the user has filled, with lists in the old format and a file of their own, is left
# file for file and byte for byte.
lists=$root/mine/rimovar
mkdir -p "$lists" && cp "$data"/*.txt "$lists/" && echo notes >"$lists/notes.txt"
cp -a "$lists" "$root/mine-before"
[ "$(started_in XDG_DATA_HOME="$root/mine")" = "$lists" ] || fail "a filled folder: not started in $lists"
diff -r "$root/mine-before" "$lists" >/dev/null ||
  fail "the user's own folder was changed: $(diff -r "$root/mine-before" "$lists")"

lists=$home/.local/share/rimovar
[ "$(started_in)" = "$lists" ] || fail "without XDG_DATA_HOME, not started in $lists"
expect_samples "$lists"

# Options that print and end touch no file, wherever they stand: no list folder is made, and the
# program gets the arguments as they were given, started where the launcher was.
fresh=$root/fresh
for arguments in --help -h --version "--print 3 --help" "-style fusion --version"; do
  read -ra given <<<"$arguments"
  output=$(cd / && env -i HOME="$home" PATH=/usr/bin:/bin XDG_DATA_HOME="$fresh" \
    "$prefix/bin/rimovar-menu" "${given[@]}")
  [ ! -e "$fresh" ] || fail "$arguments: the launcher made $(find "$fresh")"
  [ "$(sed -n 1p <<<"$output")" = / ] || fail "$arguments: started in $(sed -n 1p <<<"$output")"
  [ "$(sed -n '3,$p' <<<"$output")" = "$(printf '%s\n' "${given[@]}")" ] ||
    fail "$arguments: the program got $(sed -n '3,$p' <<<"$output")"
done
# Print mode reads the user's own lists, so the launcher makes and fills the folder for it.
output=$(cd / && env -i HOME="$home" PATH=/usr/bin:/bin XDG_DATA_HOME="$fresh" \
  "$prefix/bin/rimovar-menu" --print 3)
[ "$(sed -n 1p <<<"$output")" = "$fresh/rimovar" ] || fail "--print: started in $(sed -n 1p <<<"$output")"
expect_samples "$fresh/rimovar"

# A start that fills the folder tells the program nothing, whatever its caller's environment held.
output=$(start RIMOVAR_MENU_PROBLEM=stale)
[ "$(sed -n 2p <<<"$output")" = "(none)" ] || fail "a good start hands on a reason: $output"

# A start whose list folder cannot be made or filled still opens the window: on the samples,
# or in the list folder when they are gone, and hands the program, for its box, a reason that
# names the folder it could not fill and the one it starts in; no argument is added, so the
# window keeps its own title. Each row's setup makes its XDG_DATA_HOME, $D, and may change the
# samples, $S; its limits apply to the start.
# A write limit fails a copy midway, as a full disk does.
# name | setup | limits | the folder the program starts in
rows=(
  'XDG_DATA_HOME a plain file|touch "$D"|:|samples'
  'a read-only home|mkdir -m 555 "$D"|:|samples'
  'a full home|mkdir -m 777 "$D"|trap "" XFSZ; ulimit -f 1|samples'
  'a sample missing|mkdir -m 777 "$D" && rm "$S/skaz.txt"|:|samples'
  'the samples gone|mkdir -m 777 "$D" && rm -r "$S"|:|lists'
)
cp -a "$samples" "$root/samples"
# Root writes where it likes, so the starts run as nobody then, as the user they stand for would.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$root"
fi
n=0
for row in "${rows[@]}"; do
  IFS='|' read -r name setup limits where <<<"$row"
  n=$((n + 1))
  rm -rf "$samples" && cp -a "$root/samples" "$samples"
  data=$root/data-$n
  lists=$data/rimovar
  D=$data S=$samples sh -c "$setup"
  folder=$samples
  [ "$where" = lists ] && folder=$lists
  # The start's output is the program's; what it says on stderr goes, past its limits, to a file.
  output=$({ sh -c "$limits"'; exec "$@"' sh "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin \
    XDG_DATA_HOME="$data" "$prefix/bin/rimovar-menu" 2>&1 >&3 3>&- | cat >"$root/stderr"; } 3>&1) ||
    fail "$name: no start: $(cat "$root/stderr")"
  [ "$(sed -n 1p <<<"$output")" = "$folder" ] ||
    fail "$name: started in '$(sed -n 1p <<<"$output")', not $folder: $(cat "$root/stderr")"
  reason=$(sed -n 2p <<<"$output")
  [[ $reason == *"папка със списъци $lists не може"*"програмата работи в $folder."* ]] ||
    fail "$name: the reason handed on does not name $lists and $folder: $output"
  [ "$(sed -n '3,$p' <<<"$output")" = "" ] || fail "$name: arguments added: $output"
  grep -q -F -e "$lists" "$root/stderr" || fail "$name: the reason is not told: $(cat "$root/stderr")"
  [ -z "$(find "$data" -name '.*.new')" ] || fail "$name: a half copy is left in $lists"
  [ -z "${VERBOSE:-}" ] || cat "$root/stderr"
done
