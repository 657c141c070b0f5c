#!/usr/bin/env bash
# Runs a command in a clean clone of this commit inside a fresh minimal root of a Debian release,
# the way a new user's machine would: as root, with only git installed, no display, CI=true and
# no standard input. Needs root; installs debootstrap when it is missing.
#
#   scripts/try_release.sh RELEASE [COMMAND]
#
# RELEASE is a suite or codename (bookworm, trixie, testing, forky, …; 12 and 13 stand for the
# first two). COMMAND is run by bash in the clone's top folder; it defaults to the README's test
# command. The minimal root of each release is made once with debootstrap and kept in
# $RIMOVAR_ROOTS (default /var/cache/rimovar/roots) for a week; every run works on a copy of it
# that is unmounted and removed on every way out, an interrupt included. RIMOVAR_KEEP=1 keeps
# the copy for a look afterwards.
set -euo pipefail

usage() {
  echo "usage: $0 RELEASE [COMMAND]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
release=$1
command=${2:-scripts/test.sh}
case "$release" in
  12) release=bookworm ;;
  13) release=trixie ;;
  '' | *[!a-z0-9-]*) usage ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root, for debootstrap, chroot and mount" >&2; exit 2; }

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
source "$repo/scripts/deps.sh"
rimovar_install_missing debootstrap
commit=$(git -C "$repo" rev-parse HEAD)
roots=${RIMOVAR_ROOTS:-/var/cache/rimovar/roots}

# The Debian archive this machine's apt uses, unless told otherwise.
mirror=${RIMOVAR_MIRROR:-}
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
             2>/dev/null | grep -v '^[[:space:]]*#' | grep -oE '(https?|file)://[^ ]*/debian/?( |$)' \
             | head -n 1 | tr -d ' ' || true)
  mirror=${mirror:-http://deb.debian.org/debian}
fi

# Testing and unstable move, so they take the script debootstrap has for unstable when it knows
# no script of their own (an older debootstrap does not know the newest codenames).
debootstrap_script=()
[ -e "/usr/share/debootstrap/scripts/$release" ] || debootstrap_script=(/usr/share/debootstrap/scripts/sid)

base=$roots/$release
mkdir -p "$roots"
# The stamp beside the root says when it was made; a root without one, or older than a week, is
# made again, so a moving suite is never tried on an old state.
stamp=$base.made
if [ ! -d "$base" ] || [ -z "$(find "$stamp" -mtime -7 2>/dev/null)" ]; then
  echo "== try_release: making a minimal $release root from $mirror"
  fresh=$(mktemp -d "$roots/.$release.XXXXXX")
  chmod 755 "$fresh"
  if ! debootstrap --variant=minbase --include=git,ca-certificates "$release" "$fresh" "$mirror" \
         "${debootstrap_script[@]}" >"$fresh.log" 2>&1; then
    tail -n 20 "$fresh.log" >&2
    rm -rf --one-file-system "$fresh" "$fresh.log"
    echo "$0: debootstrap of $release failed" >&2
    exit 1
  fi
  rm -f "$fresh.log"
  rm -rf --one-file-system "$base"
  mv "$fresh" "$base"
  touch "$stamp"
fi

work=$(mktemp -d "${TMPDIR:-/var/tmp}/rimovar-$release.XXXXXX")
root=$work/root
mounted=()

# Ends whatever still runs in the root, unmounts it and removes it. It removes nothing while a
# mount is left, so a bind of the machine's /dev can never be emptied through the copy.
cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" != "$root" ] || kill -KILL "$pid" 2>/dev/null || true
  done
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
  if [ "${RIMOVAR_KEEP:-}" = 1 ]; then
    echo "== try_release: kept $root"
  elif grep -q " $work/" /proc/self/mounts; then
    echo "$0: $work still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

cp -a "$base" "$root"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# A snapshot of a moving suite outlives its Release file's Valid-Until; a live mirror never does.
case "$release" in
  bookworm | trixie) ;;
  *) echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99rimovar-snapshot" ;;
esac
# Packages installed in the root start no services of their own, as in any chroot.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
for fs in sys dev; do
  mount --rbind "/$fs" "$root/$fs" && mounted+=("$root/$fs")
  mount --make-rslave "$root/$fs"
done

git clone -q --no-hardlinks "$repo" "$root/root/rimovar"
git -C "$root/root/rimovar" checkout -q --detach "$commit"

echo "== try_release: $release, commit ${commit:0:12}: $command"
start=$(date +%s)
status=0
chroot "$root" /usr/bin/env -i CI=true HOME=/root \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/rimovar && eval "$1"' try_release "$command" </dev/null &
# Waited for in the background, so that an interrupt reaches the traps at once.
wait $! || status=$?
seconds=$(($(date +%s) - start))
if [ "$status" -eq 0 ]; then
  echo "== try_release: $release passed in $seconds s"
else
  echo "== try_release: $release failed with status $status after $seconds s" >&2
fi
exit "$status"
