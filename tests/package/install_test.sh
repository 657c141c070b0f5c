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
# One set of samples, in UTF-8, which every editor reads as text.
expect_samples "$samples"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"

# A build given no address has no homepage in its metainfo, which AppStream 1.0 and later warn of:
# the one warning the build explains. Any other warning, or an error, is a fault of the files.
homepage=$(sed -n 's/^RIMOVAR_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
explained=
[ -n "$homepage" ] || explained=url-homepage-missing
# validate COMMAND...: runs appstreamcli's COMMAND and judges it by its status and its report.
validate() {
  local status=0 report counts errors warnings unexplained
  report=$(appstreamcli "$@" --no-net --no-color 2>&1) || status=$?
  # A crash, or no validator at all, is no verdict on the files.
  [ "$status" -lt 128 ] || fail "appstreamcli $* was killed by signal $((status - 128)): $report"
  [ "$status" -lt 126 ] || fail "appstreamcli $* did not run (status $status): $report"
  # The one fact read from the report: each issue is a line of its own, "E:" for an error and
  # "W:" for a warning, then the component and line, then the tag (indented under a tree's file
  # names). It tells an error in the files from a warning the build explains.
  counts=$(awk -v explained="$explained" '
    $1 == "E:" { errors++ }
    $1 == "W:" { warnings++; if ($3 != explained) unexplained++ }
    END { print errors + 0, warnings + 0, unexplained + 0 }' <<<"$report")
  read -r errors warnings unexplained <<<"$counts"
  [ "$errors" -eq 0 ] && [ "$unexplained" -eq 0 ] ||
    fail "appstreamcli $*: $errors errors, $unexplained warnings the build does not explain: $report"
  # It fails a validation on any warning; with none, a failure says something is wrong with it.
  [ "$status" -eq 0 ] || [ "$warnings" -gt 0 ] ||
    fail "appstreamcli $* failed with status $status and reported no issue: $report"
}
validate validate "$metainfo"
# The whole tree also checks that the metainfo's desktop id and the entry's icon are found.
validate validate-tree "$root"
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
