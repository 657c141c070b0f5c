# Installs the Debian packages rimovar needs, only those that are missing; sourced by the scripts.

# Building and running the program.
rimovar_run_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev fonts-dejavu-core)
# Qt's own texts in Bulgarian, like the window's: its context menus and the error box's button.
rimovar_run_packages+=(qt6-translations-l10n)

# rimovar_first_known PACKAGE...: prints the first PACKAGE the archive has, or the last one.
rimovar_first_known() {
  local package
  for package in "$@"; do
    apt-cache show "$package" >/dev/null 2>&1 && break
  done
  echo "$package"
}

# Everything the tests, the sanitizer and fuzz builds and the benchmarks use besides.
rimovar_test_packages=(
  "${rimovar_run_packages[@]}"
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  # Qt's SVG image and icon plugins, so the icon test can see that the program loads none: a
  # package of their own since Debian 13, inside the library's before.
  "$(rimovar_first_known qt6-svg-plugins libqt6svg6)"
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils
  dbus-daemon at-spi2-core python3-pyatspi weston qt6-wayland
  desktop-file-utils appstream dpkg-dev file man-db lintian devscripts librsvg2-bin
  hunspell hunspell-bg vim
)

# rimovar_install_missing PACKAGE...
rimovar_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
}
