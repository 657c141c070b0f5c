# What scripts/try_release.sh and scripts/windows.sh do with a release's root beside making it,
# sourced by them and by try_release's test: the Debian archive to make it from, the readying and
# mounting of a root, and the clearing and replacing of a root's folder.

# Debian's codenames from 11 on and the names of its moving suites; an archive that has one of
# them, or its -updates, under the component main is Debian's own. Add each new codename here.
rimovar_debian_suites=(bullseye bookworm trixie forky duke sid oldoldstable oldstable stable
                       testing unstable)

# debian_archive APT_FOLDER: prints the address of the first Debian archive that the apt sources
# in APT_FOLDER (sources.list, then sources.list.d in apt's order) name, then, on a second line,
# where it came from; Debian's default mirror when none is Debian's own. A third-party archive
# often ends in /debian too (Docker's does) and has a Debian codename as its suite, but never the
# component main with it; a security archive's suites end in -security.
debian_archive() {
  local folder=$1 files=() file found
  [ -f "$folder/sources.list" ] && files+=("$folder/sources.list")
  for file in "$folder"/sources.list.d/*; do
    [[ -f $file && ($file == *.list || $file == *.sources) ]] && files+=("$file")
  done
  found=
  if [ ${#files[@]} -gt 0 ]; then
    found=$(awk -v suites="${rimovar_debian_suites[*]}" '
      function words(text, into) {
        gsub(/^[[:space:]]+|[[:space:]]+$/, "", text)
        return split(text, into, /[[:space:]]+/)
      }
      function has(text, word,   list, count, i) {
        count = words(text, list)
        for (i = 1; i <= count; i++) if (list[i] == word) return 1
        return 0
      }
      function debian_suite(text,   list, count, i, suite) {
        count = words(text, list)
        for (i = 1; i <= count; i++) {
          suite = list[i]
          sub(/-updates$/, "", suite)
          if (suite in debian) return 1
        }
        return 0
      }
      # consider TYPES URIS SUITES COMPONENTS: prints the first address of an entry of Debian.
      function consider(types, uris, suites, components,   list) {
        if (!has(types, "deb") || !debian_suite(suites) || !has(components, "main")) return
        words(uris, list)
        if (list[1] !~ /^(https?|file):\/\/[^[:space:]]+$/) return
        sub(/\/+$/, "", list[1])
        print list[1]
        print "from " source
        found = 1
        exit
      }
      function stanza_end() {
        if (!has(tolower(field["enabled"]), "no")) {
          consider(field["types"], field["uris"], field["suites"], field["components"])
        }
        delete field
        key = ""
      }
      BEGIN { words(suites, list); for (i in list) debian[list[i]] = 1 }
      # A stanza ends at a blank line or at the end of its file.
      FNR == 1 && key != "" { stanza_end() }
      { source = FILENAME }
      /^[[:space:]]*#/ { next }
      FILENAME ~ /\.sources$/ {
        if ($0 ~ /^[[:space:]]*$/) { if (key != "") stanza_end(); next }
        if ($0 ~ /^[[:space:]]/ && key != "") { field[key] = field[key] " " $0; next }
        if (match($0, /^[^:[:space:]]+:/)) {
          key = tolower(substr($0, 1, RLENGTH - 1))
          field[key] = substr($0, RLENGTH + 1)
        }
        next
      }
      {
        line = $0
        sub(/#.*/, "", line)
        gsub(/\[[^]]*\]/, " ", line)
        count = words(line, part)
        if (count < 3) next
        components = ""
        for (i = 4; i <= count; i++) components = components " " part[i]
        consider(part[1], part[2], part[3], components)
      }
      END { if (!found && key != "") stanza_end() }
    ' "${files[@]}")
  fi
  if [ -n "$found" ]; then
    printf '%s\n' "$found"
  else
    echo http://deb.debian.org/debian
    echo "Debian's default mirror: no entry in $folder is of Debian's own archive"
  fi
}

# under DIR: prints the mount points below DIR, in the order /proc/self/mounts has them, a mount
# after the one it is mounted on.
under() {
  awk -v dir="$1/" 'substr($2, 1, length(dir)) == dir { print $2 }' /proc/self/mounts
}

# clear_folder DIR [keep]: ends whatever runs with its root inside DIR, unmounts what is mounted
# below it, innermost first, and removes it unless told to keep it. It removes nothing while a
# mount is left, so a bind of the machine's /dev can never be emptied through it, and then says
# so and fails. DIR is canonical, as /proc shows each process's root.
clear_folder() {
  local dir=$1 pid process_root mount
  for pid in /proc/[0-9]*; do
    process_root=$(readlink "$pid/root" 2>/dev/null) || continue
    [[ $process_root == "$dir" || $process_root == "$dir"/* ]] || continue
    kill -KILL "${pid#/proc/}" 2>/dev/null || true
  done
  while read -r mount; do
    umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
  done < <(under "$dir" | tac)
  if [ -n "$(under "$dir")" ]; then
    echo "$0: $dir still has mounts ($(under "$dir" | tr '\n' ' ')); left in place" >&2
    return 1
  fi
  [ "${2:-}" = keep ] || rm -rf --one-file-system "$dir"
}

# replace_root FRESH BASE: puts the root made in FRESH in the place of BASE, once the old one is
# gone; where a mount keeps it, fails with that reason rather than move FRESH inside it.
replace_root() {
  clear_folder "$2" || {
    echo "$0: the old root $2 could not be removed, so the new one is not put in its place" >&2
    return 1
  }
  mv -T "$1" "$2"
}

# release_mirror: sets mirror to the Debian archive to make a root from, and mirror_from to where
# that came from: RIMOVAR_MIRROR, else the archive this machine's apt uses.
release_mirror() {
  if [ -n "${RIMOVAR_MIRROR:-}" ]; then
    mirror=$RIMOVAR_MIRROR
    mirror_from="from RIMOVAR_MIRROR"
  else
    local archive
    archive=$(debian_archive /etc/apt)
    mirror=${archive%%$'\n'*}
    mirror_from=${archive#*$'\n'}
  fi
}

# prepare_root ROOT: gives a root made by debootstrap this machine's name servers, and keeps the
# packages installed in it from starting services of their own, as in any chroot. Files are
# written into the root only after whatever stands at their place there is removed, so that a
# link in the root (resolv.conf often is one) cannot send a write to the machine's own file.
prepare_root() {
  cp -L --remove-destination /etc/resolv.conf "$1/etc/resolv.conf"
  rm -f "$1/usr/sbin/policy-rc.d"
  printf '#!/bin/sh\nexit 101\n' >"$1/usr/sbin/policy-rc.d"
  chmod +x "$1/usr/sbin/policy-rc.d"
}

# mount_system ROOT: mounts /proc, /sys and /dev in ROOT, the last two as slaves of the machine's,
# so that an unmount inside never reaches the machine's own. A command run without them fails in
# ways that point elsewhere: a mount that fails is named, and the status tells the caller to stop.
mount_system() {
  local fs
  mount -t proc proc "$1/proc" || { echo "$0: mount of /proc in $1 failed" >&2; return 1; }
  for fs in sys dev; do
    mount --rbind "/$fs" "$1/$fs" && mount --make-rslave "$1/$fs" ||
      { echo "$0: mount of /$fs in $1 failed" >&2; return 1; }
  done
}
