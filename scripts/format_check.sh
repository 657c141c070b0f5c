#!/usr/bin/env bash
# Checks every tracked .cpp and .h against .clang-format; fails on a file laid out otherwise when
# clang-format is of a major version the tree is kept in agreement with.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd -P)

# Each major lays out some code its own way, so a file can be right for .clang-format under one
# major and wrong under another. The tree is kept so that these, Debian 12's, 13's and testing's,
# agree on it, and a difference under one of them is a fault of the change checked. Under any
# other major a difference may be that major's own layout: it is reported and fails nothing, so
# that the test command never fails for the version of a tool alone. Add a major once it has been
# run over the tree and agrees.
agreeing_majors=(14 19 21 22)

clang_format=${CLANG_FORMAT:-clang-format}
# The one fact read from the version line: the major, the number right after "version".
major=$("$clang_format" --version | sed -n 's/^.*clang-format version \([0-9]\+\)\..*$/\1/p')
major=${major:-unknown}

# Root often runs the test command on a user's checkout: git is told that it is safe for this
# call only.
files=$(git -c safe.directory="$top" ls-files '*.cpp' '*.h')
mapfile -t files <<<"$files"
if report=$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1); then
  echo "clang-format $major: the formatting agrees with .clang-format"
  exit 0
fi
echo "$report"
if [[ " ${agreeing_majors[*]} " == *" $major "* ]]; then
  echo "clang-format $major: the files above are not laid out as .clang-format says" >&2
  exit 1
fi
echo "not failed: clang-format $major is not one of the majors the tree is kept in agreement with" \
  "(${agreeing_majors[*]}), so the differences above may be its own layout"
