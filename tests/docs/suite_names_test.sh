#!/usr/bin/env bash
# Keeps test names leading to files: every GoogleTest suite, and every prefix a table of cases is
# instantiated under, in tests/.../NAME_test.cpp is NAME or NAME_something, so a failing test's
# name says which file holds it. Usage: suite_names_test.sh SOURCE_DIR
set -euo pipefail
failures=0
for file in "$1"/tests/*_test.cpp "$1"/tests/*/*_test.cpp; do
  [ -f "$file" ] || { echo "FAIL: no test file matches $file" >&2; exit 1; }
  name=$(basename "$file" _test.cpp)
  # The file on one line, since a macro's arguments may go on over the next.
  while read -r macro suite; do
    [[ $suite == "$name" || $suite == "$name"_* ]] && continue
    echo "FAIL: ${file#"$1"/}: $macro($suite, …) is not named $name or ${name}_…" >&2
    failures=$((failures + 1))
  done < <(tr '\n' ' ' <"$file" |
    grep -oE '\b(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|INSTANTIATE_TEST_SUITE_P)\([[:space:]]*[A-Za-z0-9_]+' |
    sed 's/([[:space:]]*/ /')
done
[ "$failures" -eq 0 ] || exit 1
echo "every suite is named after its file"
