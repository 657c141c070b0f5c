#!/usr/bin/env bash
# What scripts/try_release.sh makes a release's root from and puts it in place with: the Debian
# archive it picks out of apt folders of several layouts, and a run that stops when a mount keeps
# the old root. Usage: try_release_test.sh SOURCE_DIR
set -euo pipefail
source "$1/scripts/release_root.sh"
work=$(mktemp -d -t rimovar-test.XXXXXX)
cleanup() {
  [ -z "$(under "$work")" ] || umount -R "$work/base/proc" 2>/dev/null || true
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The files the rows make, by name. Docker's archive ends in /debian and has a Debian codename.
docker='deb [arch=amd64 signed-by=/etc/apt/keyrings/docker.asc] https://download.docker.com/linux/debian trixie stable
'
# Debian 13's own layout: the archive and its updates, then the security archive.
debian13='Types: deb
URIs: http://ftp.bg.debian.org/debian/
Suites: trixie trixie-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://security.debian.org/debian-security
Suites: trixie-security
Components: main
'
# Stanzas of an archive that is not Debian's, commented out, of sources, and switched off.
others='Types: deb
URIs: https://deb.nodesource.com/node_22.x
Suites: nodistro
Components: main

# Types: deb
# URIs: http://commented.example.org/debian

Types: deb-src
URIs: http://sources.example.org/debian
Suites: trixie
Components: main

Types: deb
Enabled: no
URIs: http://off.example.org/debian
Suites: trixie
Components: main

'
one_line='# deb http://commented.example.org/debian bookworm main
deb-src http://sources.example.org/debian bookworm main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example.org/debian/ bookworm main contrib
'

# Each row: name | the apt folder's files, FILE=TEXT ..., each TEXT one of the above, joined |
# the address | the file it is said to be from, or "default" for Debian's default mirror.
ftp=http://ftp.bg.debian.org/debian
rows=(
  "a third-party entry first|sources.list=docker sources.list.d/debian.sources=debian13|$ftp|sources.list.d/debian.sources"
  "other stanzas first|sources.list.d/debian.sources=others+debian13|$ftp|sources.list.d/debian.sources"
  "deb822 only|sources.list.d/debian.sources=debian13|$ftp|sources.list.d/debian.sources"
  "one-line only|sources.list=one_line|http://mirror.example.org/debian|sources.list"
  "third-party entries only|sources.list.d/docker.list=docker sources.list.d/node.sources=others|http://deb.debian.org/debian|default"
  "nothing at all||http://deb.debian.org/debian|default"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name files address from <<<"$row"
  apt=$work/apt/$name
  mkdir -p "$apt/sources.list.d"
  for file in $files; do
    texts=${file#*=}
    for text in ${texts//+/ }; do printf '%s' "${!text}"; done >"$apt/${file%%=*}"
  done
  chosen=$(debian_archive "$apt")
  said=${chosen#*$'\n'}
  [ "${chosen%%$'\n'*}" = "$address" ] || fail "$name: chose ${chosen%%$'\n'*}, not $address"
  case $from in
    default) [[ $said == *"default mirror"* ]] || fail "$name: does not say it took the default mirror: $said" ;;
    *) [ "$said" = "from $apt/$from" ] || fail "$name: says \"$said\", not from $from" ;;
  esac
done

# A mount that stays in the old root stops the run before the new root is moved: mv would put it
# inside the old one. The mount is real, so this needs root; umount is made to fail, as it does
# for a mount another process holds.
mkdir -p "$work/base/proc" "$work/fresh"
touch "$work/fresh/made"
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped the old root's mount: needs root to mount"
elif ! mount -t tmpfs -o size=1M rimovar-test "$work/base/proc" 2>"$work/mount.err"; then
  echo "skipped the old root's mount: $(cat "$work/mount.err")"
else
  status=0
  (umount() { return 32; }; replace_root "$work/fresh" "$work/base") 2>"$work/replace.err" || status=$?
  [ "$status" -ne 0 ] || fail "a mount left in the old root: the root was replaced"
  grep -q 'still has mounts' "$work/replace.err" || fail "a mount left in the old root: no reason given: $(cat "$work/replace.err")"
  [ -e "$work/fresh/made" ] && [ ! -e "$work/base/fresh" ] ||
    fail "a mount left in the old root: the new root was moved"
  umount "$work/base/proc"
  # Without the mount the same call replaces the root.
  replace_root "$work/fresh" "$work/base" 2>"$work/replace.err" || fail "no mount left: $(cat "$work/replace.err")"
  [ -e "$work/base/made" ] && [ ! -e "$work/fresh" ] || fail "no mount left: the new root is not in place"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the Debian archive and the old root's replacement passed"
