#!/usr/bin/env bash
# The README's user part on a machine that has nothing but a clone: the run command, an install
# to a prefix and its uninstall, the package, and apt's install and removal of it. It installs a
# system package, so no test suite runs it: run it as root in a fresh minimal root of a release,
# from the top of the clone, with nothing run before. Usage: tests/package/user_path.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# step NAME COMMAND...: runs one step of the README, showing its output only when it fails.
step() {
  local name=$1
  shift
  echo "== $name"
  "$@" </dev/null >"$work/step.log" 2>&1 || { cat "$work/step.log"; fail "$name"; }
}

# With no display the run command stops after the build, with status 1, saying why.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY scripts/run.sh </dev/null >"$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'There is no display here' "$work/run.log"; then
  cat "$work/run.log"
  fail "the run command ended with status $status before its display check"
fi
[ -x build/ui/rimovar ] || fail "the run command did not build build/ui/rimovar"

prefix=$work/.local
step "the install to a prefix" cmake --install build --strip --prefix "$prefix"
[ -x "$prefix/bin/rimovar-menu" ] || fail "the install has no bin/rimovar-menu"
step "the package" bash -c 'cd build && cpack -G DEB'
step "the uninstall" cmake -P build/uninstall.cmake
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "the uninstall left: $left"

debs=(build/rimovar_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in build/, got: ${debs[*]}"
step "apt install" env DEBIAN_FRONTEND=noninteractive apt-get install -y "./${debs[0]}"
[ "$(dpkg-query -W -f='${Status}' rimovar)" = 'install ok installed' ] || fail "rimovar is not installed"
[ -x /usr/bin/rimovar ] || fail "the package did not install /usr/bin/rimovar"
step "apt remove" env DEBIAN_FRONTEND=noninteractive apt-get remove -y rimovar
[ ! -e /usr/bin/rimovar ] || fail "apt remove left /usr/bin/rimovar"
echo "the user's path passed"
