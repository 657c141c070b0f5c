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
  # Qt's SVG image and icon plugins, so the icon test can see that the program loads none: a
  # package of their own since Debian 13, inside the library's before.
  "qt6-svg-plugins|libqt6svg6"
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils
  dbus-daemon at-spi2-core python3-pyatspi weston qt6-wayland
  desktop-file-utils appstream man-db lintian devscripts librsvg2-bin
  hunspell hunspell-bg vim
)

# rimovar_install_missing PACKAGE...: installs those not installed yet. "A|B" names one package
# by the names of different releases: either counts, and the first the archive has is installed.
rimovar_install_missing() {
  # One query for all: when everything is there, this is all the function costs.
  local installed
  installed=" $(dpkg-query -W -f='${Status} ${Package}\n' ${*//|/ } 2>/dev/null \
    | awk '$3 == "installed" { printf "%s ", $4 }' || true)"
  local missing=()
  local package alternative found
  for package in "$@"; do
    found=
    for alternative in ${package//|/ }; do
      [[ $installed == *" $alternative "* ]] && found=1
    done
    [ -n "$found" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  # Only now, with the archive's lists at hand, can an alternative be chosen.
  local chosen=()
  for package in "${missing[@]}"; do
    for alternative in ${package//|/ }; do
      apt-cache show "$alternative" >/dev/null 2>&1 && break
    done
    chosen+=("$alternative")
  done
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${chosen[@]}"
}
