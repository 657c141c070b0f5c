# What the package tests share: a throwaway install of the build and a way to fail.
build=$(realpath "$1")
data=$(realpath "$2")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# install_rimovar PREFIX [ARGUMENTS...]: the program's component alone, whose record is
# build/install_manifest_rimovar.txt; build/install_manifest.txt is the user's own install's.
install_rimovar() {
  local prefix=$1
  shift
  cmake --install "$build" --component rimovar --prefix "$prefix" "$@" >/dev/null
}
prefix=$root/usr
install_rimovar "$prefix"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
