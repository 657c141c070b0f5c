#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its fields and files.
set -euo pipefail
build=$1
data=$2
version=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, got: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -I "$deb"

[ "$(dpkg-deb -f "$deb" Package)" = rimovar ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends does not name $library: $depends"
done

outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -x -e './' -e './usr/.*' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb -x "$deb" "$out/root"
usr=$out/root/usr
app=io.github.rimovar.Rimovar
for file in bin/rimovar bin/rimovar-menu; do
  [ -x "$usr/$file" ] || fail "$file is missing or not executable"
done
for file in share/applications/$app.desktop share/icons/hicolor/scalable/apps/$app.svg \
  share/metainfo/$app.metainfo.xml share/man/man1/rimovar.1.gz share/man/man1/rimovar-menu.1.gz; do
  [ -s "$usr/$file" ] || fail "$file is missing"
done
for list in opred skaz sasht dopul; do
  cmp "$data/$list.txt" "$usr/share/rimovar/samples/$list.txt"
done
