#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its fields and files.
set -euo pipefail
build=$1
data=$2
version=$3
hardened=$4  # ON unless the build checks memory with the sanitizers instead
fortified=$5  # ON where the build type also optimizes, which glibc's fortification needs
probe=$6  # an object built with the build's flags, holding a read of a size nobody can prove
icons=$7  # the icon's renders, each named after its size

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
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "wrong version"
depends=$(dpkg-deb -f "$deb" Depends)
# Each package the field names, one a line; a release built for the 64-bit time_t names some of
# the libraries with the suffix t64.
depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q -x -E "${library}(t64)?" <<<"$depended" || fail "Depends does not name $library: $depends"
done
homepage=$(sed -n 's/^RIMOVAR_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] ||
  fail "Homepage is '$(dpkg-deb -f "$deb" Homepage)', not the build's '$homepage'"
# Qt's Bulgarian texts: the program works in English without them, so they are only recommended.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q '\bqt6-translations-l10n\b' <<<"$recommends" \
  || fail "Recommends does not name qt6-translations-l10n: $recommends"

# Any error or warning fails. Left out: the first upload's tag, which asks it to close the bug
# that announced it in Debian's tracker, where this package is not uploaded; and, without an
# address, lintian's run of appstreamcli, which warns of the missing homepage from AppStream 1.0
# on and which the install test runs itself, expecting exactly that. Lintian before Debian 13
# has no such tag and refuses to leave out one it does not know.
suppressed=initial-upload-closes-no-bugs
if [ -z "$homepage" ] && lintian-explain-tags --list-tags | grep -x appstream-metadata-validation-failed >/dev/null
then
  suppressed+=,appstream-metadata-validation-failed
fi
lintian --allow-root --fail-on error,warning --suppress-tags "$suppressed" "$deb" \
  || fail "lintian found errors or warnings"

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
for render in "$icons"/*.png; do
  cmp "$render" "$usr/share/icons/hicolor/$(basename "$render" .png)/apps/$app.png" ||
    fail "the package lacks the icon's render $render"
done
for list in opred skaz sasht dopul; do
  cmp "$data/$list.txt" "$usr/share/rimovar/samples/$list.txt"
done
[ "$(zcat "$usr/share/doc/rimovar/changelog.Debian.gz" | head -n 1)" = \
  "rimovar ($version-1) unstable; urgency=medium" ] || fail "the changelog names another version"

# Left out, each for a reason of the toolchain, not of the build: Debian 12's C start-up files
# carry no control-flow or branch marking, so no program linked there can (newer hardening-check
# looks for the branch marking on its own, older knows no such check); and glibc swaps in a checked
# variant only for a call into a buffer of known size that the compiler cannot prove fits, the
# program makes no such call, and so hardening-check finds nothing to judge by. The probe makes
# one, compiled with the flags every target of ours gets.
if [ "$hardened" = ON ]; then
  left_out=(--nocfprotection --nofortify)
  [[ $(hardening-check --help 2>&1) != *--nobranchprotection* ]] || left_out+=(--nobranchprotection)
  hardening-check "${left_out[@]}" "$usr/bin/rimovar" || fail "hardening-check failed"
fi
if [ "$fortified" = ON ]; then
  nm "$probe" | grep -q ' U __read_chk$' || fail "the build's flags do not fortify: $(nm "$probe")"
fi
