# Installs the Debian packages rimovar needs, only those that are missing; sourced by the scripts.

# Building and running the program.
rimovar_run_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev fonts-dejavu-core)
# Fontconfig's headers: the window reads the font configuration while Qt connects to the display.
rimovar_run_packages+=(libfontconfig-dev)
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
  # A real window manager, which frames the window only after it is mapped, and xrdb, which sets
  # Xft.dpi: the placement test's rows under openbox at 96 and 192 dpi.
  openbox x11-xserver-utils
  dbus-daemon at-spi2-core python3-pyatspi weston qt6-wayland
  desktop-file-utils appstream man-db lintian devscripts librsvg2-bin
  hunspell hunspell-bg vim
)

# rimovar_choose PACKAGE...: prints each PACKAGE, where "A|B" names one package by the names of
# different releases: the first of them that apt's lists know, or the last one without lists.
rimovar_choose() {
  local package alternative
  for package in "$@"; do
    if [[ $package != *"|"* ]]; then
      echo "$package"
      continue
    fi
    for alternative in ${package//|/ }; do
      apt-cache show "$alternative" >/dev/null 2>&1 && break
    done
    echo "$alternative"
  done
}

# rimovar_not_installed PACKAGE...: prints those of the packages that are not installed.
rimovar_not_installed() {
  # One query for all: when everything is there, this is about all an install costs.
  local installed package
  installed=" $(dpkg-query -W -f='${Status} ${Package}\n' "$@" 2>/dev/null \
    | awk '$3 == "installed" { printf "%s ", $4 }' || true)"
  for package in "$@"; do
    [[ $installed == *" $package "* ]] || echo "$package"
  done
}

# rimovar_lists_locked: whether a process holds apt's lock on its lists. It is an fcntl lock, which
# /proc/locks shows by the file's inode and flock(1) could not wait for.
rimovar_lists_locked() {
  local inode
  inode=$(stat -c %i /var/lib/apt/lists/lock 2>/dev/null) || return 1
  awk -v inode="$inode" 'index($0, ":" inode " ") { found = 1 } END { exit !found }' /proc/locks \
    2>/dev/null
}

# rimovar_install_missing PACKAGE...: installs those not installed yet, "A|B" as rimovar_choose
# takes it.
rimovar_install_missing() {
  local missing
  mapfile -t missing < <(rimovar_not_installed $(rimovar_choose "$@"))
  [ ${#missing[@]} -eq 0 ] && return 0
  # sudo resets the environment, so the frontend is passed through env, which root needs too.
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
  [ "$(id -u)" -eq 0 ] || apt=(sudo "${apt[@]}")
  # PackageKit or unattended-upgrades may hold apt's locks. The install waits for dpkg's lock
  # itself; the update fails at once on the lists' lock, so it is tried again while that is held.
  local waited=0
  until "${apt[@]}" update; do
    rimovar_lists_locked && [ "$waited" -lt 600 ] || return 1
    echo "apt's lists are locked by another process: trying again in 5 s"
    sleep 5
    waited=$((waited + 5))
  done
  # Without apt's lists the names of a release could not be told apart before; now they can.
  mapfile -t missing < <(rimovar_not_installed $(rimovar_choose "$@"))
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}
