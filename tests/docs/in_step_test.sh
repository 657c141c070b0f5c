#!/usr/bin/env bash
# Keeps a translated README in step with README.md: their user's parts (up to the developers'
# section) must have the same headings' levels, the same code blocks word for word and the same
# table rows, named by the code in their first cells, in the same order; and each README links
# the other before its first section.
set -euo pipefail
source "$(dirname "$0")/docs_support.sh"
translation=$(realpath "$2")

# The outline of a README's user's part, one item a line: "heading LEVEL", each code block with
# its info string and its lines, and "row" with the code spans of a table row's first cell.
outline() {
  local file=$1 heading
  heading=$(readme_heading "$file" developers)
  grep -qxF -- "$heading" "$file" || fail "$(basename "$file") lacks its heading \"$heading\""
  awk -v developers="$heading" '
    $0 == developers { exit }
    in_block && /^```$/ { in_block = 0; print "end block"; next }
    in_block { print "  " $0; next }
    /^```/ { in_block = 1; print "block " substr($0, 4); next }
    /^#+ / { print "heading " length($1); next }
    /^\|/ && !/^\|---/ {
      cell = $0
      sub(/^\| */, "", cell)
      sub(/\|.*/, "", cell)
      spans = ""
      while (match(cell, /`[^`]*`/)) {
        spans = spans " " substr(cell, RSTART, RLENGTH)
        cell = substr(cell, RSTART + RLENGTH)
      }
      print "row" spans
    }
  ' "$file"
}

outline "$readme" >"$work/original"
outline "$translation" >"$work/translation"
grep -q '^block sh' "$work/original" || fail "$(basename "$readme") shows no sh block"
if ! diff -u --label "$(basename "$readme")" --label "$(basename "$translation")" \
  "$work/original" "$work/translation" >"$work/diff"; then
  fail "the user's parts are out of step:"
  cat "$work/diff" >&2
fi

# Each links the other before its first section.
links_to() {
  grep -qF -- "]($(basename "$2"))" <<<"$(awk '/^## /{ exit } { print }' "$1")" \
    || fail "$(basename "$1") does not link $(basename "$2") at its top"
}
links_to "$readme" "$translation"
links_to "$translation" "$readme"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$translation") is in step with $(basename "$readme")"
