#!/usr/bin/env bash
# Spell-checks the Bulgarian texts with hunspell-bg: the README, the manual page, the desktop
# entry's [bg] keys, the metainfo's xml:lang="bg" elements, and the texts the program shows, in
# its sources' string literals and the launcher's script. Code, commands, paths and Latin words
# are left out; the words the dictionary lacks are in the word list given first. A document
# without Bulgarian fails; a source may hold none, as long as one of them does.
# Usage: spelling_test.sh WORD_LIST FILE...
set -euo pipefail
words=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v hunspell >/dev/null && [ -f /usr/share/hunspell/bg_BG.dic ] \
  || { echo "missing hunspell or hunspell-bg (scripts/deps.sh installs them)"; exit 1; }
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The prose of a manual page: no comments, no examples, and nothing in bold, which is what is
# typed or shown as it stands (commands, file names, the window's own texts).
roff_prose='
  next if /^\.\\"/;
  $example = 1 if /^\.EX/;
  $example = 0, next if /^\.EE/;
  next if $example;
  if (/^\.(BR|RB|BI|IB|B)\s(.*)/) {
    my ($macro, $arguments, @words) = ($1, $2);
    push @words, defined $1 ? $1 : $2 while $arguments =~ /"([^"]*)"|(\S+)/g;
    # .B is bold throughout; the others alternate, bold first when their name begins with B.
    @words = () if $macro eq "B";
    my $bold = $macro =~ /^B/ ? 0 : 1;
    $_ = join(" ", @words[grep { $_ % 2 != $bold } 0 .. $#words]) . "\n";
  }
  s/\\\(\S\S|\\\[[^]]*\]|\\[fF](\[[^]]*\]|\(..|.)/ /g;
  s/\\-/-/g;
  s/\\.//g;
  print'

# The prose of a file, by its kind, with its code, commands and markup taken out.
prose() {
  case $1 in
    *.md)
      perl -CSD -0777 -pe 's/^```.*?^```$//gms; s/`[^`]*`//g; s/\]\([^)]*\)/]/g; s/<[^>]*>//g' \
        "$1" ;;
    *.[1-8]) perl -CSD -ne "$roff_prose" "$1" ;;
    *.desktop) sed -n 's/^[A-Za-z]*\[bg\]=//p' "$1" | tr ';' '\n' ;;
    *.xml)
      /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as tree
lang = "{http://www.w3.org/XML/1998/namespace}lang"
for element in tree.parse(sys.argv[1]).iter():
    if element.get(lang) == "bg":
        print("".join(element.itertext()))
' "$1" ;;
    # The program's words: its string literals, line ends and all.
    *.cpp) perl -CSD -ne 'next if m{^\s*//}; s/\\n/ /g; print "$1\n" while /"((?:[^"\\]|\\.)*)"/g' "$1" ;;
    # The launcher's: what is not a comment of its script.
    *.in) sed '/^[[:space:]]*#/d' "$1" ;;
    *) echo "FAIL: no way known to read the prose of $1" >&2; return 1 ;;
  esac
}

# The Cyrillic words of the prose, one a line. An ending written with its hyphen (-ата) and a
# lone letter (the access letter Г) are not words.
words_of() {
  perl -CSD -ne 's/(?<![\p{L}\p{N}])-\p{Cyrillic}+//g;
    print "$_\n" for grep { length > 1 } /\p{Cyrillic}+/g'
}

sed '/^#/d' "$words" >"$work/dictionary"
sources_with_words=0
for file in "$@"; do
  prose "$file" | words_of >"$work/words"
  case $file in
    *.cpp | *.in) [ ! -s "$work/words" ] || sources_with_words=$((sources_with_words + 1)) ;;
    *) [ -s "$work/words" ] || fail "$(basename "$file"): no Bulgarian text found" ;;
  esac
  cat "$work/words" >>"$work/all"
  # hunspell writes in the locale's encoding: a machine left in the C locale would get none.
  LC_ALL=C.UTF-8 hunspell -d bg_BG -i UTF-8 -p "$work/dictionary" -l <"$work/words" \
    | sort -u >"$work/unknown"
  [ ! -s "$work/unknown" ] || fail "$(basename "$file"): $(paste -sd ' ' "$work/unknown")"
done

[ "$sources_with_words" -gt 0 ] || fail "none of the program's sources given holds Bulgarian text"

# The list stays short: each of its words is one a text uses.
while read -r word; do
  grep -qxF -- "$word" "$work/all" || fail "the word list's \"$word\" is in no text"
done <"$work/dictionary"

[ "$failures" -eq 0 ] || exit 1
echo "the Bulgarian texts are spelled right"
