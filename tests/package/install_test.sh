#!/usr/bin/env bash
# Installs into a throwaway prefix; checks the files and that the desktop tools accept them.
set -euo pipefail
source "$(dirname "$0")/installed.sh"
icons=$3  # the icon's renders, each named after its size

app=io.github.rimovar.Rimovar
desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml

for file in rimovar rimovar-menu; do
  [ -x "$prefix/bin/$file" ] || fail "bin/$file is missing or not executable"
done
for file in "$desktop" "$metainfo" "$prefix/share/icons/hicolor/scalable/apps/$app.svg" \
  "$prefix/share/man/man1/rimovar.1.gz" "$prefix/share/man/man1/rimovar-menu.1.gz" \
  "$prefix/share/doc/rimovar/copyright"; do
  [ -s "$file" ] || fail "$file is missing"
done
for list in opred skaz sasht dopul; do
  cmp "$data/$list.txt" "$prefix/share/rimovar/samples/$list.txt"
done

desktop-file-validate "$desktop"

# appstream_issues COMMAND...: what appstreamcli finds, one "severity tag hint" a line, without
# the pedantic hints, which it leaves out unless asked. Its plain report reads the same from
# AppStream 0.16 to 1.2 ("W: ID:LINE: tag hint", indented under a tree's file names); the layout
# of its YAML does not.
appstream_issues() {
  appstreamcli "$@" --no-net --no-color \
    | sed -n -e 's/^ *E: [^:]*:[^:]*: /error /p' -e 's/^ *W: [^:]*:[^:]*: /warning /p' \
        -e 's/^ *I: [^:]*:[^:]*: /info /p' \
    | sort
}
# With no address given the metainfo has no homepage, which AppStream 1.0 and later warn of,
# and nothing else. AppStream 0.16 neither asks for the address nor knows the developer element
# that 1.0 asks for instead of developer_name, and tells of it as unknown.
homepage=$(sed -n 's/^RIMOVAR_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
expected=()
appstream_version=$(appstreamcli --version | sed -n 's/.*version: *//Ip')
case "$appstream_version" in
  0.*) expected+=("info unknown-tag developer") ;;
  *) [ -n "$homepage" ] || expected+=("warning url-homepage-missing") ;;
esac
for tree in "validate $metainfo" "validate-tree $root"; do
  # The whole tree also checks that the metainfo's desktop id and the entry's icon are found.
  issues=$(appstream_issues $tree) || true
  [ "$issues" = "$(printf '%s\n' "${expected[@]}" | sed '/^$/d' | sort)" ] ||
    fail "appstreamcli $appstream_version $tree: expected [${expected[*]}], got: $issues"
done
if [ -n "$homepage" ]; then
  grep -q -F "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
    fail "the metainfo lacks the homepage $homepage"
fi

exec_path=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_path" = "$prefix/bin/rimovar-menu" ] || fail "the entry runs '$exec_path', not the installed launcher"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon '$icon'"
# Each render in the theme's folder of its size, for desktops that draw no SVG.
for render in "$icons"/*.png; do
  installed=$prefix/share/icons/hicolor/$(basename "$render" .png)/apps/$icon.png
  cmp "$render" "$installed" || fail "the icon's render $render is not installed as $installed"
done

# The English page and the Bulgarian one, each under both names.
for manual in man1 bg/man1; do
  for page in rimovar rimovar-menu; do
    # From another folder than the manual's root, as a user reads a page with man -l.
    # The page is Cyrillic: only a UTF-8 locale gives man an output device that has the letters.
    file=$prefix/share/man/$manual/$page.1.gz
    text=$(cd / && LC_ALL=C.UTF-8 man --warnings -l "$file" 2>"$root/man.err") ||
      fail "man cannot show $file"
    [ -s "$root/man.err" ] && fail "man $page: $(cat "$root/man.err")"
    grep -q 'rimovar-menu' <<<"$text" || fail "man $page does not show the manual page"
  done
done
# A Bulgarian reader's man finds the Bulgarian page in the prefix's manual, as for any language.
found=$(MANPATH=$prefix/share/man LC_ALL=C.UTF-8 man -L bg -w rimovar)
[ "$found" = "$prefix/share/man/bg/man1/rimovar.1.gz" ] ||
  fail "man -L bg finds $found, not the Bulgarian page"
