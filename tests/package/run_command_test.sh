#!/usr/bin/env bash
# Follows the README from a fresh copy of the sources: scripts/run.sh builds what it builds, and
# the install, the uninstall and the package made from that build folder must be whole.
set -euo pipefail
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The sources as a clone has them, without the build folders.
copy=$work/rimovar
mkdir "$copy"
tar -C "$source" --exclude=./.git --exclude='./build*' --exclude=./.cache \
  --exclude=./compile_commands.json -cf - . | tar -C "$copy" -xf -
build=$copy/build

# With no display the script stops after the build, saying why; that is the state a user is in
# who reads on to the Installing section.
status=0
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY bash "$copy/scripts/run.sh") >"$work/run.log" 2>&1 \
  || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'There is no display here' "$work/run.log"; then
  cat "$work/run.log"
  fail "scripts/run.sh ended with status $status before it reached the display check"
fi
[ -x "$build/ui/rimovar" ] || fail "scripts/run.sh did not build build/ui/rimovar"

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed after scripts/run.sh"; }
for file in rimovar rimovar-menu; do
  [ -x "$prefix/bin/$file" ] || fail "bin/$file is missing or not executable"
done
file "$prefix/bin/rimovar" | grep -q ', stripped' || fail "--strip left the debugging information in"
for file in man/man1/rimovar.1.gz man/man1/rimovar-menu.1.gz doc/rimovar/copyright \
  doc/rimovar/changelog.Debian.gz; do
  [ -s "$prefix/share/$file" ] || fail "share/$file is missing"
done
for list in opred skaz sasht dopul; do
  cmp "$copy/data/$list.txt" "$prefix/share/rimovar/samples/$list.txt"
done

# The tests that install, and the package the README makes next, leave the user's record alone.
tests=$copy/tests
bash "$tests/package/install_test.sh" "$build" "$copy/data" "$copy/packaging/icons" >"$work/tests.log" 2>&1 &&
  bash "$tests/package/launcher_test.sh" "$build" "$copy/data" >>"$work/tests.log" 2>&1 &&
  bash "$tests/package/menu_entry_test.sh" "$build" "$copy/data" >>"$work/tests.log" 2>&1 ||
  { cat "$work/tests.log"; fail "the installing tests fail on the run command's build"; }
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB failed after scripts/run.sh"; }
recorded=$(sort "$build/install_manifest.txt")
installed=$(find "$prefix" ! -type d | sort)
[ "$recorded" = "$installed" ] ||
  fail "build/install_manifest.txt is not the record of the install to $prefix: $(diff <(echo "$recorded") <(echo "$installed"))"

# The uninstall the README gives: every file it installed goes, and every folder that only they
# filled; the standard folders stay, and so does any folder that holds another file.
shared="bin share share/applications share/doc share/icons share/icons/hicolor share/man"
# name | files of others that are there before the install. The first is the install above.
rows=(
  "the user's install, after the tests|"
  "another program's page and the user's lists|share/man/man1/other.1.gz share/rimovar/opred.txt"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name others <<<"$row"
  if [ -n "$others" ]; then
    rm -rf "$prefix"
    for file in $others; do
      mkdir -p "$(dirname "$prefix/$file")" && touch "$prefix/$file"
    done
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
      { cat "$work/install.log"; fail "$name: cmake --install failed"; }
  fi
  cmake -P "$build/uninstall.cmake" >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log"; fail "$name: the uninstall failed"; }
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
