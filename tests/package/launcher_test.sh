#!/usr/bin/env bash
# Starts the installed menu launcher, with a stand-in for the program, in a throwaway home.
set -euo pipefail
source "$(dirname "$0")/installed.sh"

# The stand-in tells the folder it was started in, then its arguments.
printf '#!/bin/sh\npwd\nprintf "%%s\\n" "$@"\n' >"$prefix/bin/rimovar"
home=$root/home
mkdir "$home"

start() {
  (cd / && env -i HOME="$home" PATH=/usr/bin:/bin "$@" "$prefix/bin/rimovar-menu")
}
samples=$prefix/share/rimovar/samples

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

# A start whose list folder cannot be made or filled still opens the window: on the samples,
# or in the list folder when they are gone, with a title that names the folder. Each row's
# setup runs in a mount namespace of the start's own, on its XDG_DATA_HOME, $D, and the samples, $S.
# name | setup | the folder the program starts in
rows=(
  'XDG_DATA_HOME a plain file|touch "$D"|samples'
  'a read-only home|mkdir "$D" && mount --bind -o ro "$D" "$D"|samples'
  'a full home|mkdir "$D" && mount -t tmpfs -o size=16k tmpfs "$D" && ! cat /dev/zero >"$D/filler" 2>/dev/null|samples'
  'a sample missing|rm "$S/skaz.txt"|samples'
  'the samples gone|rm -r "$S"|lists'
)
cp -a "$samples" "$root/samples"
# Root makes a mount namespace as it is; anyone else, and root in a chroot, where the kernel
# refuses user namespaces, cannot both, so root goes without one.
namespace=(unshare --mount)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --map-root-user --mount)
n=0
for row in "${rows[@]}"; do
  IFS='|' read -r name setup where <<<"$row"
  n=$((n + 1))
  rm -rf "$samples" && cp -a "$root/samples" "$samples"
  data=$root/data-$n
  lists=$data/rimovar
  folder=$samples
  [ "$where" = lists ] && folder=$lists
  output=$(D=$data S=$samples "${namespace[@]}" sh -c "$setup"' && "$@"; status=$?
    find "$D" -name ".*.new" -exec echo "a half copy is left: {}" ";" >&2; exit $status' sh \
    env -i HOME="$home" PATH=/usr/bin:/bin XDG_DATA_HOME="$data" "$prefix/bin/rimovar-menu" \
    2>"$root/stderr") || fail "$name: no start: $(cat "$root/stderr")"
  [ "$(sed -n 1p <<<"$output")" = "$folder" ] ||
    fail "$name: started in '$(sed -n 1p <<<"$output")', not $folder: $(cat "$root/stderr")"
  [ "$(sed -n 2p <<<"$output")" = -qwindowtitle ] && grep -q -F -e "$lists" <<<"$(sed -n 3p <<<"$output")" ||
    fail "$name: the window's title does not name $lists: $output"
  grep -q -F -e "$lists" "$root/stderr" || fail "$name: the reason is not told: $(cat "$root/stderr")"
  ! grep "a half copy" "$root/stderr" || fail "$name: $(cat "$root/stderr")"
  [ -z "${VERBOSE:-}" ] || cat "$root/stderr"
done
