#!/usr/bin/env bash
# The options --help lists are the options the manual page lists, in English and in Bulgarian,
# and each of them is in both READMEs.
# Usage: options_test.sh PROGRAM MANUAL MANUAL_BG README README_BG
set -euo pipefail
program=$(realpath "$1")
manual=$2 manual_bg=$3 readme=$4 readme_bg=$5
fail() { echo "FAIL: $*"; exit 1; }

# The options of --help's table: its indented lines, up to the gap before the description.
help_options() {
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$1" "$program" --help |
    perl -ne 'next unless /^ +(-\S.*?)(?:  |$)/; my $tag = $1; print "$1\n" while $tag =~ /(--?[a-z]+)/g' |
    sort -u
}
# The options of the manual page's section of options: the tags of its paragraphs.
manual_options() {
  perl -ne '$in = /^\.SH (OPTIONS|ОПЦИИ)/ ? 1 : /^\.SH/ ? 0 : $in;
    if ($in && $tag) { s/\\-/-/g; print "$1\n" while /(?:^|[\s"])(--?[a-z]+)/g; }
    $tag = $in && /^\.TP/;' "$1" | sort -u
}

for pair in "C:$manual" "bg_BG.UTF-8:$manual_bg"; do
  locale=${pair%%:*} page=${pair#*:}
  help=$(help_options "$locale")
  listed=$(manual_options "$page")
  [ -n "$help" ] || fail "--help under $locale lists no option"
  [ "$help" = "$listed" ] ||
    fail "--help under $locale lists $(echo $help), $(basename "$page") lists $(echo $listed)"
  for file in "$readme" "$readme_bg"; do
    for option in $help; do
      # In code, as the option itself: `-p N`, `rimovar --help`.
      grep -qE -- "[\` ]$option[\` =]" "$file" || fail "$(basename "$file") does not name $option"
    done
  done
done
echo "--help, the manual pages and the READMEs name the same options"
