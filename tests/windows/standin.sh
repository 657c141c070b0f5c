#!/usr/bin/env bash
# Makes a stand-in Windows build and Qt prefix (tests/windows/standin.cpp, tiny DLLs named as
# Qt's) for the installer's tests while no real build exists: standin.sh BUILD QT_PREFIX.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd -P)
repo=$(cd "$here/../.." && pwd -P)
build=$1 qt=$2
cxx=(x86_64-w64-mingw32-g++ -std=c++20 -O1 -municode)
mkdir -p "$build/ui" "$build/packaging/windows" "$qt/bin" "$qt/plugins/platforms" \
  "$qt/plugins/styles" "$qt/translations" "$qt/lib/cmake/Qt6"
echo 'extern "C" __declspec(dllexport) int StandInQt() { return 0; }' >"$build/qt.cpp"
"${cxx[@]}" -shared "$build/qt.cpp" -o "$qt/bin/Qt6Core.dll" -Wl,--out-implib,"$build/libqt.a"
echo 'extern "C" __declspec(dllimport) int StandInQt();
extern "C" __declspec(dllexport) int Plugin() { return StandInQt(); }' >"$build/plugin.cpp"
for plugin in platforms/qwindows styles/qmodernwindowsstyle; do
  "${cxx[@]}" -shared "$build/plugin.cpp" "$build/libqt.a" -o "$qt/plugins/$plugin.dll"
done
"${cxx[@]}" -mwindows "$here/standin.cpp" "$build/libqt.a" -o "$build/ui/rimovar.exe"
"${cxx[@]}" -DSTANDIN_CONSOLE "$here/standin.cpp" "$build/libqt.a" -o "$build/ui/rimovar.com"
"${cxx[@]}" -mwindows "$repo/packaging/windows/rimovar_menu_win.cpp" \
  -o "$build/packaging/windows/rimovar-menu.exe" -lshell32 -lole32 -luuid
"${cxx[@]}" -static "$repo/packaging/windows/path_entry_win.cpp" \
  -o "$build/packaging/windows/path_entry.exe"
printf 'stand-in\n' >"$qt/translations/qtbase_bg.qm"
echo 'set(PACKAGE_VERSION "6.8.2")' >"$qt/lib/cmake/Qt6/Qt6ConfigVersion.cmake"
# The versions of this system's Qt packages, whose Debian documents the package takes.
echo "qt6-base $(dpkg-query -W -f='${Version}' qt6-base-dev), qt6-translations-l10n 6.8.2-1" \
  >"$qt/debian-versions"
# The program's icon, as the build makes it (an ICO may hold PNGs as they are).
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
{
  sizes=(16 24 32 48 64 256)
  le16 0; le16 1; le16 ${#sizes[@]}
  offset=$((6 + 16 * ${#sizes[@]}))
  for size in "${sizes[@]}"; do
    bytes=$(stat -c %s "$repo/packaging/icons/${size}x${size}.png")
    printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size & 255)))\\x00\\x00"
    le16 1; le16 32; le32 "$bytes"; le32 "$offset"
    offset=$((offset + bytes))
  done
  for size in "${sizes[@]}"; do cat "$repo/packaging/icons/${size}x${size}.png"; done
} >"$build/ui/rimovar.ico"

