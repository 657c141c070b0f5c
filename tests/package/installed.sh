# What the package tests share: a throwaway install of the build and a way to fail.
build=$(realpath "$1")
data=$(realpath "$2")

source "$(dirname "${BASH_SOURCE[0]}")/fail.sh"

root=$(mktemp -d -t rimovar-test.XXXXXX)
trap 'rm -rf "$root"' EXIT

# install_rimovar PREFIX [ARGUMENTS...]: the program's component alone, whose record is
# build/install_manifest_rimovar.txt; build/install_manifest.txt is the user's own install's, and
# the install fails a test that changes it.
install_rimovar() {
  local prefix=$1 users=$build/install_manifest.txt before after
  shift
  before=$(cat "$users" 2>/dev/null || echo "no record")
  cmake --install "$build" --component rimovar --prefix "$prefix" "$@" >/dev/null ||
    fail "the install of the component rimovar to $prefix failed"
  after=$(cat "$users" 2>/dev/null || echo "no record")
  [ "$after" = "$before" ] || fail "a test's install changed build/install_manifest.txt, the user's record"
}
prefix=$root/usr
install_rimovar "$prefix"
samples=$prefix/share/rimovar/samples
copies=$build/packaging/utf-8  # the samples of data/ in UTF-8, as the build makes them

# expect_samples FOLDER: it holds the four lists and nothing else, each the build's UTF-8 copy.
expect_samples() {
  local folder=$1 list
  for list in opred skaz sasht dopul; do
    cmp -s "$copies/$list.txt" "$folder/$list.txt" ||
      fail "$folder/$list.txt is not the build's UTF-8 copy of the sample"
  done
  [ "$(find "$folder" -mindepth 1 | wc -l)" -eq 4 ] ||
    fail "$folder holds more than the four lists: $(ls -A "$folder" | paste -sd ' ')"
}
