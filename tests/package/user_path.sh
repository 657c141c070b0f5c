#!/usr/bin/env bash
# The README's user part on a machine that has nothing but a clone, from a copy of what git
# tracks: the run command, the install to a prefix and its uninstall, the package, and apt's
# install and removal of it. That last changes the system, so no test suite runs this: run it as
# root in a fresh minimal root of a release, with nothing run before, or pass --without-apt to
# stop before apt on any machine. Usage: tests/package/user_path.sh [--without-apt]
set -euo pipefail
top=$(realpath "$(dirname "$0")/../..")
with_apt=yes
case "${1-}" in
  "") ;;
  --without-apt) with_apt=no ;;
  *)
    echo "usage: $0 [--without-apt]" >&2
    exit 2
    ;;
esac

source "$(dirname "$0")/fail.sh"
work=$(mktemp -d -t rimovar-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

# step NAME COMMAND...: runs one step of the README, showing its output only when it fails.
step() {
  local name=$1
  shift
  echo "== $name"
  "$@" </dev/null >"$work/step.log" 2>&1 || { cat "$work/step.log"; fail "$name"; }
}

# The sources as a clone has them: what git tracks, as the checkout has it now, and no build
# folder or other file of the user's. Root running this on a user's checkout would be refused by
# git for the checkout's owner, so git is told it is safe for this one command.
copy=$work/rimovar
mkdir "$copy"
git -c safe.directory="$top" -C "$top" ls-files -z >"$work/listed"
# A file deleted from the checkout and not yet from git's index is not copied.
while IFS= read -r -d '' file; do
  if [ -e "$top/$file" ] || [ -L "$top/$file" ]; then printf '%s\0' "$file"; fi
done <"$work/listed" >"$work/tracked"
tar -C "$top" --null -T "$work/tracked" -cf - | tar -C "$copy" -xf -
build=$copy/build

# With no display the run command stops after the build, with status 1, saying why; that is the
# state a user is in who reads on to the Installing section. From another folder, as a user may
# start it.
status=0
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY bash "$copy/scripts/run.sh") </dev/null \
  >"$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'There is no display here' "$work/run.log"; then
  cat "$work/run.log"
  fail "the run command ended with status $status before its display check"
fi
[ -x "$build/ui/rimovar" ] || fail "the run command did not build build/ui/rimovar"

prefix=$work/.local
step "the install to a prefix" cmake --install "$build" --strip --prefix "$prefix"
for file in rimovar rimovar-menu; do
  [ -x "$prefix/bin/$file" ] || fail "the install has no executable bin/$file"
done
# Read whole: a grep -q that stopped early would end file early, which pipefail counts as a failure.
[[ $(file "$prefix/bin/rimovar") == *', stripped'* ]] || fail "--strip left the debugging information in"
for file in man/man1/rimovar.1.gz man/man1/rimovar-menu.1.gz doc/rimovar/copyright \
  doc/rimovar/changelog.Debian.gz; do
  [ -s "$prefix/share/$file" ] || fail "the install has no share/$file"
done
for list in opred skaz sasht dopul; do
  cmp "$build/packaging/utf-8/$list.txt" "$prefix/share/rimovar/samples/$list.txt" ||
    fail "the installed sample $list.txt is not the build's UTF-8 copy"
done

# The package the README makes next leaves the record of the user's install alone.
step "the package" bash -c 'cd "$1" && cpack -G DEB' - "$build"
recorded=$(sort "$build/install_manifest.txt")
installed=$(find "$prefix" ! -type d | sort)
[ "$recorded" = "$installed" ] ||
  fail "build/install_manifest.txt is not the record of the install to $prefix: $(diff <(echo "$recorded") <(echo "$installed"))"

# The uninstall the README gives: every file it installed goes, and every folder that only they
# filled; the standard folders stay, and so does any folder that holds another file.
shared="bin share share/applications share/doc share/icons share/icons/hicolor share/man"
# name | files of others that are there before the install. The first is the install above.
rows=(
  "the user's install|"
  "another program's page and the user's lists|share/man/man1/other.1.gz share/rimovar/opred.txt"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name others <<<"$row"
  if [ -n "$others" ]; then
    rm -rf "$prefix"
    for file in $others; do
      mkdir -p "$(dirname "$prefix/$file")" && touch "$prefix/$file"
    done
    step "$name: the install" cmake --install "$build" --prefix "$prefix"
  fi
  step "$name: the uninstall" cmake -P "$build/uninstall.cmake"
  expected=$(
    echo "$prefix"
    for folder in $shared; do echo "$prefix/$folder"; done
    for file in $others; do
      while [ "$file" != . ]; do
        echo "$prefix/$file"
        file=$(dirname "$file")
      done
    done
  )
  left=$(find "$prefix" | sort)
  [ "$left" = "$(sort -u <<<"$expected")" ] ||
    fail "$name: after the uninstall: $(diff <(sort -u <<<"$expected") <(echo "$left"))"
done

debs=("$build"/rimovar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in build/, got: ${debs[*]}"
contents=$(dpkg-deb -c "${debs[0]}" | awk '{ print $6 }')
for file in bin/rimovar share/man/man1/rimovar.1.gz share/rimovar/samples/sasht.txt \
  share/doc/rimovar/changelog.Debian.gz; do
  grep -q -x "./usr/$file" <<<"$contents" || fail "the package lacks /usr/$file"
done

if [ "$with_apt" = yes ]; then
  step "apt install" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${debs[0]}"
  [ "$(dpkg-query -W -f='${Status}' rimovar)" = 'install ok installed' ] || fail "rimovar is not installed"
  [ -x /usr/bin/rimovar ] || fail "the package did not install /usr/bin/rimovar"
  step "apt remove" env DEBIAN_FRONTEND=noninteractive apt-get remove -y rimovar
  [ ! -e /usr/bin/rimovar ] || fail "apt remove left /usr/bin/rimovar"
fi
echo "the user's path passed"
