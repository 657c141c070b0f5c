# How the package tests fail, sourced by each: fail MESSAGE ends the test with a FAIL: line, and
# any other command whose failure ends the test under set -e gets one too, naming the command
# and its line, also in a function or a command substitution.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
set -E
trap 'echo "FAIL: ${0##*/}, line $LINENO: $BASH_COMMAND (status $?)" >&2' ERR
