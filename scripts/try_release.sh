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
# $RIMOVAR_ROOTS (default /var/cache/rimovar/roots) for a week; runs at the same time wait for
# each other while one makes or copies it. Every run works on a copy of it in
# ${TMPDIR:-/var/tmp}/try_release-RELEASE.*, unmounted and removed on every way out, an interrupt
# included, as is a root half made. RIMOVAR_KEEP=1 keeps the copy for a look afterwards.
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

# The checkout is often a user's while root runs this: git is told it is safe for these calls
# only, without a change to any configuration.
repo=$(cd "$(dirname "$0")/.." && pwd -P)
git=(git -c safe.directory="$repo")
repo=$("${git[@]}" -C "$repo" rev-parse --show-toplevel)
git=(git -c safe.directory="$repo")
source "$repo/scripts/deps.sh"
rimovar_install_missing debootstrap
commit=$("${git[@]}" -C "$repo" rev-parse HEAD)
roots=${RIMOVAR_ROOTS:-/var/cache/rimovar/roots}

# The Debian archive this machine's apt uses, unless told otherwise.
source "$repo/scripts/release_root.sh"
release_mirror
echo "== try_release: the Debian archive $mirror, $mirror_from"

# Testing and unstable move, so they take the script debootstrap has for unstable when it knows
# no script of their own (an older debootstrap does not know the newest codenames).
debootstrap_script=()
[ -e "/usr/share/debootstrap/scripts/$release" ] || debootstrap_script=(/usr/share/debootstrap/scripts/sid)

mkdir -p "$roots"
roots=$(realpath "$roots")
base=$roots/$release
# The stamp beside the root says when it was made.
stamp=$base.made
fresh=
debootstrap_pid=
work=

# Every way out, an interrupt included, ends what still runs and removes the half-made root and
# the run's copy.
cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  if [ -n "$debootstrap_pid" ]; then
    # Its own process group, so its downloads and unpacking end with it.
    kill -TERM -- "-$debootstrap_pid" 2>/dev/null || kill "$debootstrap_pid" 2>/dev/null || true
    wait "$debootstrap_pid" 2>/dev/null || true
  fi
  if [ -n "$fresh" ]; then
    clear_folder "$fresh" || true
    rm -f "$fresh.log"
  fi
  if [ -n "$work" ] && [ "${RIMOVAR_KEEP:-}" = 1 ]; then
    clear_folder "$work" keep && echo "== try_release: kept $work/root" || true
  elif [ -n "$work" ]; then
    clear_folder "$work" || true
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# One run at a time makes or copies a release's root, so a second run neither makes it again
# beside the first nor copies it half made or half removed. Held until the copy is made.
exec {lock}>"$base.lock"
if ! flock -n "$lock"; then
  echo "== try_release: waiting for another run's use of the $release root"
  flock "$lock"
fi

# A root without a stamp, or one older than a week, is made again, so a moving suite is never
# tried on an old state.
if [ ! -d "$base" ] || [ -z "$(find "$stamp" -mtime -7 2>/dev/null)" ]; then
  echo "== try_release: making a minimal $release root from $mirror"
  fresh=$(mktemp -d "$roots/.$release.XXXXXX")
  chmod 755 "$fresh"
  # Waited for in the background, so that an interrupt reaches the traps at once.
  setsid --wait debootstrap --variant=minbase --include=git,ca-certificates "$release" "$fresh" \
    "$mirror" "${debootstrap_script[@]}" >"$fresh.log" 2>&1 &
  debootstrap_pid=$!
  status=0
  wait "$debootstrap_pid" || status=$?
  debootstrap_pid=
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$fresh.log" >&2
    echo "$0: debootstrap of $release failed" >&2
    exit 1
  fi
  rm -f "$fresh.log"
  rm -f "$stamp"
  replace_root "$fresh" "$base" || exit 1
  fresh=
  touch "$stamp"
fi

# Runs with their own prefix, apart from the tests' scratch folders, so that a cleanup of either
# cannot reach the other. Canonical, as /proc names the root of each process that runs in it.
work=$(realpath "$(mktemp -d "${TMPDIR:-/var/tmp}/try_release-$release.XXXXXX")")
root=$work/root

cp -a "$base" "$root"
flock -u "$lock"
exec {lock}>&-

prepare_root "$root"
# A snapshot of a moving suite outlives its Release file's Valid-Until; a live mirror never does.
case "$release" in
  bookworm | trixie) ;;
  *)
    rm -f "$root/etc/apt/apt.conf.d/99rimovar-snapshot"
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99rimovar-snapshot"
    ;;
esac
mount_system "$root" || exit 1

"${git[@]}" clone -q --no-hardlinks "$repo" "$root/root/rimovar"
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
