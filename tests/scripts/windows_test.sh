#!/usr/bin/env bash
# scripts/windows.sh's command line: what it refuses, with its usage and status 2, before it
# needs root or touches a cache. Usage: windows_test.sh SOURCE_DIR
set -euo pipefail
script=$1/scripts/windows.sh
work=$(mktemp -d -t rimovar-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# Each row: name | arguments. A cache of its own, which must stay empty: nothing was done.
while IFS='|' read -r row args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  status=0
  RIMOVAR_CACHE=$work/cache bash "$script" "${arguments[@]}" >"$work/out" 2>"$work/err" \
    </dev/null || status=$?
  if [ "$status" -ne 2 ] || ! grep -q '^usage: ' "$work/err" || [ -s "$work/out" ] ||
    [ -e "$work/cache" ]; then
    echo "FAIL: $row: status $status, stderr: $(cat "$work/err"), stdout: $(cat "$work/out")" >&2
    failures=$((failures + 1))
  fi
done <<'ROWS'
unknown subcommand|bogus
a typo of test|tests
build with an argument|build extra
test with an argument|test extra
shell with two commands|shell 'true' 'true'
an option|--help
ROWS

[ "$failures" -eq 0 ] || exit 1
echo "the command line of windows.sh passed"
