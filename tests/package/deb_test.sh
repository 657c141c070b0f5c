#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its fields and files.
set -euo pipefail
build=$1
# $2, the repository's data/, is no part of the package: its samples are the build's UTF-8 copies.
version=$3
hardened=$4  # ON unless the build checks memory with the sanitizers instead
fortified=$5  # ON where the build type also optimizes, which glibc's fortification needs
probe=$6  # an object built with the build's flags, holding a read of a size nobody can prove
icons=$7  # the icon's renders, each named after its size

out=$(mktemp -d -t rimovar-test.XXXXXX)
trap 'rm -rf "$out"' EXIT

source "$(dirname "$0")/fail.sh"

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

# Any error or warning fails, but for those the package explains: the first upload's, which asks
# it to close the bug that announced it in Debian's tracker, where this package is not uploaded;
# and, without an address, that of lintian's run of appstreamcli, which warns of the missing
# homepage from AppStream 1.0 on (the install test judges the validator itself).
explained=" initial-upload-closes-no-bugs "
[ -n "$homepage" ] || explained+="appstream-metadata-validation-failed "
status=0
report=$(lintian --allow-root --fail-on none "$deb" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "lintian did not run to its end (status $status): $report"
# The one fact read from its report: each finding is a line "E: package: tag ..." for an error,
# "W: ..." for a warning. It catches a package lintian faults, whatever its findings are called.
faults=$(awk -v explained="$explained" '
  ($1 == "E:" || $1 == "W:") && index(explained, " " $3 " ") == 0' <<<"$report")
[ -z "$faults" ] || fail "lintian found errors or warnings: $faults"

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
# One set of samples, the build's UTF-8 copies, as the install has them.
for list in opred skaz sasht dopul; do
  cmp -s "$build/packaging/utf-8/$list.txt" "$usr/share/rimovar/samples/$list.txt" ||
    fail "the package's sample $list.txt is not the build's UTF-8 copy"
done
[ "$(ls -A "$usr/share/rimovar/samples" | wc -l)" -eq 4 ] ||
  fail "the package's samples are more than the four lists: $(ls -A "$usr/share/rimovar/samples")"
changelog=$(zcat "$usr/share/doc/rimovar/changelog.Debian.gz")
[ "${changelog%%$'\n'*}" = "rimovar ($version-1) unstable; urgency=medium" ] ||
  fail "the changelog names another version"

# What the build asks of each program: a position-independent executable, the stack protector,
# read-only relocations bound at start. The one fact read from hardening-check's report is its
# verdict on each of these, anchored; it catches a target built without one of those flags. Its
# other checks are the toolchain's to pass, not the build's (Debian 12's C start-up files carry
# no control-flow marking), and its options to leave them out differ between its versions.
# Fortification is judged on the probe below: the program makes no call glibc would check.
if [ "$hardened" = ON ]; then
  report=$(hardening-check "$usr/bin/rimovar" || true)
  for check in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' \
    'Immediate binding'; do
    grep -q -x " $check: yes" <<<"$report" || fail "hardening-check: not '$check: yes': $report"
  done
fi
if [ "$fortified" = ON ]; then
  # Read whole: grep -q would stop nm early, which pipefail counts as a failure.
  symbols=$(nm "$probe")
  grep -q ' U __read_chk$' <<<"$symbols" || fail "the build's flags do not fortify: $symbols"
fi
