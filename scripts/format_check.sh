#!/usr/bin/env bash
# Checks every tracked .cpp and .h against .clang-format with a clang-format whose major version
# is known to lay this tree out the same way; with any other major it checks nothing and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each major lays out some code its own way. These, Debian 12's, 13's and testing's, agree on the
# whole tree as it is written; add another only once it has been run over the tree and agrees.
agreeing_majors=(14 19 21 22)

clang_format=${CLANG_FORMAT:-clang-format}
version=$("$clang_format" --version)
major=$(sed -n 's/.*clang-format version \([0-9]\+\)\..*/\1/p' <<<"$version")
if [[ " ${agreeing_majors[*]} " != *" $major "* ]]; then
  echo "skipped: clang-format ${major:-of unknown version} is not one of the majors the style" \
    "is checked with (${agreeing_majors[*]})"
  exit 0
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run --Werror
echo "clang-format $major: the formatting agrees with .clang-format"
