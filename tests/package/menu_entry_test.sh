#!/usr/bin/env bash
# The installed menu entry under several prefixes: valid, naming the installed launcher by the
# prefix given at install time, and started by GLib's launcher with PATH lacking the prefix.
set -euo pipefail
source "$(dirname "$0")/installed.sh"

entry=share/applications/io.github.rimovar.Rimovar.desktop
python=/usr/bin/python3  # GLib's Python bindings come with python3-pyatspi, into the system's
"$python" -c 'from gi.repository import Gio' 2>/dev/null ||
  fail "missing GLib's Python bindings (python3-pyatspi brings them; scripts/deps.sh installs it)"

# launch ENTRY: starts it as a desktop does, in an environment whose PATH has only the system's
# folders; fails when GLib hides the entry, which it does when TryExec finds nothing.
launch() {
  env -i HOME="$root/home" PATH=/usr/bin:/bin "$python" -c '
import sys
from gi.repository import Gio
info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
if info is None:
    sys.exit("GLib hides the entry: its TryExec is not found")
info.launch([], None)
' "$1"
}

# A stand-in for the program, which tells that it was started.
stand_in() {
  printf '#!/bin/sh\necho started >"%s"\n' "$root/started" >"$1/bin/rimovar"
}

wait_for_start() {
  local i
  for i in $(seq 600); do
    [ -s "$root/started" ] && return 0
    sleep 0.05
  done
  fail "$1: the entry did not start the program"
}

mkdir "$root/home"
odd="$root/my lists \$HOME \"q\" 'a' (1) &é"

# name | DESTDIR | prefix | the Exec line the entry must have, where its text is checked. GLib
# takes the % of a path, which Exec doubles, for a missing program, so that row is not launched.
rows=(
  "a plain prefix||$root/plain|Exec=$root/plain/bin/rimovar-menu"
  "a relative prefix||relative/usr|Exec=$root/relative/usr/bin/rimovar-menu"
  "spaces, quotes, \$, & and é||$odd|"
  "DESTDIR|$root/stage|/opt/rimovar|Exec=/opt/rimovar/bin/rimovar-menu"
  "a %|$root/stage-percent|/opt/100% \$x|Exec=\"/opt/100%% \\\\\$x/bin/rimovar-menu\""
  "/usr, as the package has it|$root/stage-usr|/usr|Exec=rimovar-menu"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name destdir at want <<<"$row"
  # From the scratch folder, where a relative prefix lies.
  (cd "$root" && DESTDIR=$destdir install_rimovar "$at")
  [[ "$at" = /* ]] || at=$root/$at
  desktop=$destdir$at/$entry
  desktop-file-validate "$desktop" || fail "$name: desktop-file-validate rejects the entry"
  try_exec=TryExec=$at/bin/rimovar-menu
  [ "$at" = /usr ] && try_exec=TryExec=rimovar-menu
  for line in "$want" "$try_exec"; do
    [ -z "$line" ] || grep -q -x -F -e "$line" "$desktop" ||
      fail "$name: no '$line' in: $(grep Exec "$desktop")"
  done
  [ -z "$destdir" ] || continue
  stand_in "$at"
  rm -f "$root/started"
  launch "$desktop" || fail "$name: the entry cannot be launched: $(grep Exec "$desktop")"
  wait_for_start "$name"
done
