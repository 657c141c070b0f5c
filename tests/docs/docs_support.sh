# Sourced by the documentation tests: the README given as the first argument, a scratch folder,
# and a fail that counts failures, so that one run reports every step that is wrong.
readme=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
