#!/usr/bin/env bash
# Builds rimovar for 64-bit Windows on a Debian machine and runs its tests under Wine, inside a
# Debian 13 root kept for it, with a Qt for Windows built once from Debian 13's own Qt source.
#
#   scripts/windows.sh [build|test|package|shell [COMMAND]]
#
# build (the default) cross-builds the program into build-windows/; test builds it with its tests
# and runs them under Wine; package makes the installer (scripts/windows_package.sh); shell runs
# COMMAND (or an interactive shell) in the root with the checkout mounted at its own path.
# Needs root, for debootstrap, chroot and mount; installs what it needs with apt.
#
# Kept under $RIMOVAR_CACHE (default /var/cache/rimovar), each made in a temporary folder and put
# in place by a rename only when whole, runs at the same time waiting for each other:
#   windows/trixie       the root, with the cross compiler, Qt's host tools, Wine and NSIS
#   qt-windows/KEY       Qt for Windows, KEY the qt6-base source's Debian version and a hash of
#                        the configure options; translations/qtbase_bg.qm of the same version
#   gtest-windows/KEY    GoogleTest for Windows, KEY the googletest source's version and options
# The caches are mounted in the root at the same paths, as is the checkout.
set -euo pipefail

usage() {
  echo "usage: $0 [build|test|package|shell [COMMAND]]" >&2
  exit 2
}
action=${1:-build}
case "$action" in
  build | test | package) [ $# -le 1 ] || usage ;;
  shell) [ $# -le 2 ] || usage ;;
  *) usage ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root, for debootstrap, chroot and mount" >&2; exit 2; }

# The scripts and the toolchain file come from this checkout; the sources built, from it too
# unless RIMOVAR_CHECKOUT names another (a branch's worktree to try under these tools).
repo=$(cd "$(dirname "$0")/.." && pwd -P)
checkout=$(realpath "${RIMOVAR_CHECKOUT:-$repo}")
# A worktree's git folder lies elsewhere (the main clone's .git): it is mounted in the root too,
# read-only, so that git works there. The checkout is often a user's while root runs this: git in
# the root is told that both are safe, for its calls only, without a change to any configuration.
git_folders=()
for dir in "$repo" "$checkout"; do
  common=$(git -c safe.directory="$dir" -C "$dir" rev-parse --path-format=absolute \
    --git-common-dir 2>/dev/null) || continue
  [[ $common == "$dir"/* || " ${git_folders[*]} " == *" $common "* ]] || git_folders+=("$common")
done
source "$repo/scripts/deps.sh"
source "$repo/scripts/release_root.sh"
if [ "$action" = package ] && [ ! -f "$repo/scripts/windows_package.sh" ]; then
  echo "$0: scripts/windows_package.sh is missing: packaging for Windows is not there yet" >&2
  exit 1
fi

cache=${RIMOVAR_CACHE:-/var/cache/rimovar}
mkdir -p "$cache/windows" "$cache/qt-windows" "$cache/gtest-windows"
cache=$(realpath "$cache")
root=$cache/windows/trixie
release=trixie
# Six build jobs at most, fewer on a machine of fewer cores (RIMOVAR_JOBS sets another number).
jobs=${RIMOVAR_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}

# What the root holds beside a minimal system: the MinGW cross compiler with POSIX threads (Qt
# needs std::thread), CMake and Ninja, Qt's host tools of the very version cross-built (moc, rcc,
# uic and syncqt must match it exactly), apt's source tools, Qt's Bulgarian translation, icotool
# for the program's icon, Python to read the tests' reports, Wine with an X server, a window
# manager and DejaVu for the window's tests, NSIS, osslsigncode and zip for the installer and the
# portable zip (with the host's g++ for the UTF-8 copies of the samples), and for the installer's
# test openssl and the X tools that find and shoot its window.
root_packages=(g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools
               qt6-translations-l10n dpkg-dev xz-utils git ca-certificates googletest icoutils
               python3 wine wine64 xvfb xauth openbox x11-utils fonts-dejavu-core nsis osslsigncode
               zip unzip openssl xdotool x11-apps netpbm g++)

# Every way out, an interrupt included, ends what still runs and removes what was half made.
child=
half_made=()
cleanup() {
  local status=$? path
  trap - EXIT INT TERM HUP
  if [ -n "$child" ]; then
    kill -TERM -- "-$child" 2>/dev/null || kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  for path in "${half_made[@]}"; do
    clear_folder "$path" || true
  done
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# run_child COMMAND...: runs COMMAND in its own process group, waited for in the background so
# that an interrupt reaches the traps at once and ends the whole group.
run_child() {
  local status=0
  setsid --wait "$@" &
  child=$!
  wait "$child" || status=$?
  child=
  return "$status"
}

# in_root DIR COMMAND: runs the bash COMMAND in the root DIR, in the checkout, in a mount
# namespace of its own, so that its mounts (/proc, /sys, /dev, the caches, this checkout and the
# one built, at their own paths) vanish with it and runs at the same time never unmount each
# other's. Without standard input, unless in_root_input is set (for an interactive shell).
in_root_input=
in_root() {
  local dir=$1
  shift
  local session=(unshare --mount --propagation private -- bash -c '
    set -e
    root=$1 repo=$2 checkout=$3 cache=$4 command=$5 git_count=$6
    shift 6
    '"$(declare -f mount_system)"'
    mount_system "$root"
    for dir in "$cache/qt-windows" "$cache/gtest-windows" "$repo" "$checkout"; do
      mkdir -p "$root$dir"
      mount --bind "$dir" "$root$dir"
    done
    for dir in "${@:1:git_count}"; do
      mkdir -p "$root$dir"
      mount --bind -o ro "$dir" "$root$dir"
    done
    shift "$git_count"
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" \
      bash -c "cd \"\$1\" && eval \"\$2\"" in_root "$checkout" "$command"
  ' in_root "$dir" "$repo" "$checkout" "$cache" "$*" ${#git_folders[@]} "${git_folders[@]}"
    GIT_CONFIG_COUNT=2 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0="$repo"
    GIT_CONFIG_KEY_1=safe.directory GIT_CONFIG_VALUE_1="$checkout" CI="${CI:-}"
    RIMOVAR_QT_WINDOWS="${qt_prefix:-}" RIMOVAR_GTEST_WINDOWS="${gtest_prefix:-}"
    RIMOVAR_SIGN_CERT="${sign_cert:-}" RIMOVAR_SIGN_PASSWORD_FILE="${sign_password:-}"
    RIMOVAR_SIGN_TIMESTAMP="${RIMOVAR_SIGN_TIMESTAMP:-}")
  if [ -n "$in_root_input" ]; then
    "${session[@]}"
  else
    run_child "${session[@]}" </dev/null
  fi
}

# root_apt DIR PACKAGE...: installs into the root DIR those of PACKAGE that it lacks.
root_apt() {
  local dir=$1
  shift
  in_root "$dir" '
    missing=$(dpkg-query -W -f="\${Status} \${Package}\n" '"$*"' 2>&1 \
      | awk "\$3 != \"installed\" || NF < 4 { print \$NF }")
    [ -z "$missing" ] && exit 0
    export DEBIAN_FRONTEND=noninteractive
    apt=(apt-get -q -o DPkg::Lock::Timeout=600)
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends '"$*"'
  '
}

# make_root: makes the root with debootstrap, with apt's sources of Debian 13, its updates and its
# security updates, source packages included, and the packages above.
make_root() {
  local mirror mirror_from fresh
  release_mirror
  rimovar_install_missing debootstrap
  echo "== windows: making a minimal $release root from $mirror, $mirror_from"
  fresh=$(mktemp -d "$cache/windows/.$release.XXXXXX")
  half_made+=("$fresh" "$fresh.log")
  chmod 755 "$fresh"
  if ! run_child debootstrap --variant=minbase --include=ca-certificates "$release" "$fresh" \
    "$mirror" >"$fresh.log" 2>&1; then
    tail -n 20 "$fresh.log" >&2
    echo "$0: debootstrap of $release failed" >&2
    exit 1
  fi
  rm -f "$fresh.log"
  rm -f "$fresh/etc/apt/sources.list"
  cat >"$fresh/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb deb-src
URIs: $mirror
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: ${RIMOVAR_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  prepare_root "$fresh"
  if ! root_apt "$fresh" "${root_packages[@]}" >"$fresh.log" 2>&1; then
    tail -n 20 "$fresh.log" >&2
    echo "$0: the packages of the $release root could not be installed" >&2
    exit 1
  fi
  rm -f "$fresh.log"
  replace_root "$fresh" "$root" || exit 1
  half_made=()
}

# The root is made under an exclusive lock and used under a shared one, so it is never replaced
# under a run. The stamp beside it names the packages it was last given, so a longer list here
# installs the new ones (apt's own lock keeps two runs' installs apart).
ensure_root() {
  exec {root_lock}>"$root.lock"
  if [ ! -d "$root" ]; then
    if ! flock -n "$root_lock"; then
      echo "== windows: waiting for another run's making of the root"
      flock "$root_lock"
    fi
    if [ ! -d "$root" ]; then
      rm -f "$root.made"
      make_root
    fi
  fi
  flock -s "$root_lock"
  if [ "$(cat "$root.made" 2>/dev/null)" != "${root_packages[*]}" ]; then
    root_apt "$root" "${root_packages[@]}"
    echo "${root_packages[*]}" >"$root.made"
  fi
}

# root_version PACKAGE: the Debian version of the source of PACKAGE installed in the root (a
# rebuild's binary version has a suffix that its source lacks).
root_version() {
  dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${source:Version}' "$1"
}

# Qt for Windows: Core, Gui, Widgets and Test, as shared libraries, with the window's platform
# plugin. What rimovar does not use is left out (SQL, network, D-Bus, printing, Concurrent, XML);
# Debian's source lacks wintab.h, so tablet events go too; OpenGL stays at its default (loaded at
# run time), without which the Windows plugin does not build. The third-party libraries are Qt's
# own copies: the MinGW root has none of them. A unity build (sources compiled in batches) takes
# about 40 % less processor time, which a CI machine of two cores feels most.
cross_options=(
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=AMD64
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix
  -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres
  -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32
  -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY
)
qt_options=(
  -DCMAKE_BUILD_TYPE=Release "${cross_options[@]}"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  -DQT_UNITY_BUILD=ON
)

# cache_key VERSION OPTION...: the name of a build in a cache, VERSION with a hash of the options.
cache_key() {
  local version=${1//:/_}
  shift
  echo "$version-$(printf '%s\n' "$@" | sha256sum | cut -c1-12)"
}

# build_qt [find]: sets qt_prefix to Qt for Windows in the cache, and makes it unless it is there
# or only told to find its place.
build_qt() {
  local version key tmp status=0 started translations
  version=$(root_version qt6-base-dev)
  key=$(cache_key "$version" "${qt_options[@]}")
  qt_prefix=$cache/qt-windows/$key
  [ -d "$qt_prefix" ] || [ "${1:-}" = find ] && return 0
  exec {qt_lock}>"$qt_prefix.lock"
  if ! flock -n "$qt_lock"; then
    echo "== windows: waiting for another run's build of Qt $version"
    flock "$qt_lock"
  fi
  if [ ! -d "$qt_prefix" ]; then
    echo "== windows: building Qt $version for Windows into $qt_prefix (log: $qt_prefix.log)"
    tmp=$(mktemp -d "$cache/qt-windows/.$key.XXXXXX")
    half_made+=("$tmp")
    started=$(date +%s)
    in_root "$root" '
      set -euo pipefail
      cd "'"$tmp"'"
      apt-get source -q --only-source qt6-base="'"$version"'" \
        || { apt-get -q update && apt-get source -q --only-source qt6-base="'"$version"'"; }
      time {
        cmake -G Ninja -S qt6-base-*/ -B build -DCMAKE_INSTALL_PREFIX="'"$qt_prefix"'" \
          '"${qt_options[*]}"'
        cmake --build build --parallel '"$jobs"'
      }
      DESTDIR="'"$tmp"'/stage" cmake --install build
    ' >"$qt_prefix.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      tail -n 30 "$qt_prefix.log" >&2
      echo "$0: the build of Qt for Windows failed; its log is $qt_prefix.log" >&2
      exit 1
    fi
    # Qt's own texts in Bulgarian for the installer, from the translations of the same version.
    translations=$(root_version qt6-translations-l10n)
    [ "${translations%%-*}" = "${version%%[+-]*}" ] ||
      echo "$0: warning: Qt's translations are of $translations, Qt of $version" >&2
    mkdir -p "$tmp/stage$qt_prefix/translations"
    cp "$root/usr/share/qt6/translations/qtbase_bg.qm" "$tmp/stage$qt_prefix/translations/"
    echo "qt6-base $version, qt6-translations-l10n $translations" \
      >"$tmp/stage$qt_prefix/debian-versions"
    mv -T "$tmp/stage$qt_prefix" "$qt_prefix"
    clear_folder "$tmp"
    half_made=()
    echo "== windows: Qt built in $(($(date +%s) - started)) s"
  fi
  flock -u "$qt_lock"
}

# GoogleTest for Windows, from Debian's source of the root's googletest package: static
# libraries, so the test programs need no DLL of it.
gtest_options=(-DCMAKE_BUILD_TYPE=Release "${cross_options[@]}" -DBUILD_GMOCK=ON
               -DBUILD_SHARED_LIBS=OFF -DINSTALL_GTEST=ON)

# build_gtest [find]: as build_qt, for GoogleTest for Windows and gtest_prefix.
build_gtest() {
  local version key tmp status=0
  version=$(root_version googletest)
  key=$(cache_key "$version" "${gtest_options[@]}")
  gtest_prefix=$cache/gtest-windows/$key
  [ -d "$gtest_prefix" ] || [ "${1:-}" = find ] && return 0
  exec {gtest_lock}>"$gtest_prefix.lock"
  flock "$gtest_lock"
  if [ ! -d "$gtest_prefix" ]; then
    echo "== windows: building GoogleTest $version for Windows into $gtest_prefix"
    tmp=$(mktemp -d "$cache/gtest-windows/.$key.XXXXXX")
    half_made+=("$tmp")
    in_root "$root" '
      set -euo pipefail
      cmake -G Ninja -S /usr/src/googletest -B "'"$tmp"'/build" \
        -DCMAKE_INSTALL_PREFIX="'"$gtest_prefix"'" '"${gtest_options[*]}"'
      cmake --build "'"$tmp"'/build" --parallel '"$jobs"'
      DESTDIR="'"$tmp"'/stage" cmake --install "'"$tmp"'/build"
    ' >"$gtest_prefix.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      tail -n 30 "$gtest_prefix.log" >&2
      echo "$0: the build of GoogleTest for Windows failed; its log is $gtest_prefix.log" >&2
      exit 1
    fi
    mv -T "$tmp/stage$gtest_prefix" "$gtest_prefix"
    clear_folder "$tmp"
    half_made=()
  fi
  flock -u "$gtest_lock"
}

# build_rimovar TESTING: configures and builds the checkout into build-windows/, with its tests
# when TESTING is ON, warnings as errors. CMake keeps the toolchain file a folder was first
# configured with, so a folder made with another one (another checkout's) is configured afresh.
build_rimovar() {
  local toolchain=$repo/cmake/mingw-w64-x86_64.cmake
  in_root "$root" '
    set -euo pipefail
    fresh=()
    if [ -f build-windows/CMakeCache.txt ] &&
      ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH='"$toolchain"'" build-windows/CMakeCache.txt; then
      fresh=(--fresh)
    fi
    cmake "${fresh[@]}" -S . -B build-windows -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="'"$toolchain"'" \
      -DRIMOVAR_QT_WINDOWS="'"$qt_prefix"'" -DRIMOVAR_GTEST_WINDOWS="'"$gtest_prefix"'" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIMOVAR_WERROR=ON -DBUILD_TESTING='"$1"' >/dev/null
    cmake --build build-windows --parallel '"$jobs"'
  '
}

ensure_root
if [ "$action" = shell ]; then
  build_qt find
  build_gtest find
else
  build_qt
  build_gtest
fi
case "$action" in
  build)
    build_rimovar OFF
    echo "== windows: built $checkout/build-windows"
    ;;
  test)
    build_rimovar ON
    in_root "$root" 'bash "'"$repo"'/scripts/windows_tests.sh" build-windows'
    ;;
  package)
    build_rimovar OFF
    # The certificate and its password file go into the root for this run alone, readable by
    # root only, and are removed again however the run ends.
    if [ -n "${RIMOVAR_SIGN_CERT:-}" ]; then
      [ -r "$RIMOVAR_SIGN_CERT" ] && [ -r "${RIMOVAR_SIGN_PASSWORD_FILE:-}" ] || {
        echo "$0: RIMOVAR_SIGN_CERT and RIMOVAR_SIGN_PASSWORD_FILE must name readable files" >&2
        exit 1
      }
      signing=$(mktemp -d "$root/tmp/rimovar-sign.XXXXXX")
      half_made+=("$signing")
      install -m 600 "$RIMOVAR_SIGN_CERT" "$signing/cert.p12"
      install -m 600 "$RIMOVAR_SIGN_PASSWORD_FILE" "$signing/password"
      sign_cert=${signing#"$root"}/cert.p12 sign_password=${signing#"$root"}/password
    fi
    in_root "$root" 'bash "'"$repo"'/scripts/windows_package.sh" build-windows "'"$qt_prefix"'"'
    ;;
  shell)
    echo "== windows: in the root $root, Qt for Windows at $qt_prefix" >&2
    in_root_input=1
    in_root "$root" "${2:-bash -i}"
    ;;
esac
