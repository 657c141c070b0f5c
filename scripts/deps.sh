# Installs the Debian packages rimovar needs, only those that are missing; sourced by the scripts.

# Building and running the program.
rimovar_run_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev fonts-dejavu-core)
# Qt's own texts in Bulgarian, like the window's: its context menus and the error box's button.
rimovar_run_packages+=(qt6-translations-l10n)
# The README's install and package: cpack reads the program's libraries with file and
# dpkg-shlibdeps, which a minimal system lacks.
rimovar_run_packages+=(file dpkg-dev)

# Everything the tests, the sanitizer and fuzz builds and the benchmarks use besides.
rimovar_test_packages=(
  "${rimovar_run_packages[@]}"
  # The release's default clang, and the sanitizer and fuzzer libraries of that same version.
  clang libclang-rt-dev
  clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  qt6-base-private-dev
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils
  dbus-daemon at-spi2-core python3-pyatspi weston qt6-wayland
  desktop-file-utils appstream man-db lintian devscripts librsvg2-bin
  hunspell hunspell-bg vim
)

# rimovar_install_missing PACKAGE...
rimovar_install_missing() {
  # One query for all: when everything is there, this is all the function costs.
  local installed
  installed=" $(dpkg-query -W -f='${Status} ${Package}\n' "$@" 2>/dev/null \
    | awk '$3 == "installed" { printf "%s ", $4 }' || true)"
  local missing=()
  local package
  for package in "$@"; do
    [[ $installed == *" $package "* ]] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
}
