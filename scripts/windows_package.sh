#!/usr/bin/env bash
# Makes the Windows installer and the portable zip from a Windows build and its Qt for Windows.
#
#   scripts/windows_package.sh BUILD QT_PREFIX [OUT]
#
# BUILD is the cross build's folder (rimovar.exe, rimovar.com, rimovar-menu.exe, path_entry.exe),
# QT_PREFIX the Qt for Windows it was built with (bin/, plugins/, translations/qtbase_bg.qm and
# debian-versions, as scripts/windows.sh makes it). OUT (default BUILD/package) receives
# rimovar-VERSION-win64.exe and rimovar-VERSION-win64.zip. scripts/windows.sh runs it inside its
# Debian 13 root, whose Debian documents (Qt's, MinGW's) are the ones of what was built.
#
# Signing: with RIMOVAR_SIGN_CERT naming a PKCS#12 file and RIMOVAR_SIGN_PASSWORD_FILE a file
# holding its password, the programs, the installer and its uninstaller are signed
# (scripts/windows_sign.sh); without them the files are left unsigned, and this says so.
# RIMOVAR_VERSION stands in for the project's version (the tests make an older installer so).
set -euo pipefail

[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: $0 BUILD QT_PREFIX [OUT]" >&2; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd -P)
build=$(realpath "$1")
qt=$(realpath "$2")
out=$(realpath -m "${3:-$build/package}")
source "$repo/scripts/deps.sh"
rimovar_install_missing nsis osslsigncode zip binutils-mingw-w64-x86-64 g++

objdump=x86_64-w64-mingw32-objdump
version=${RIMOVAR_VERSION:-$(sed -n 's/^project(rimovar VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")}
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "$0: no version of the form N.N.N: '$version'" >&2; exit 1; }
name=rimovar-$version-win64

# find_one NAME: the one file of that name in the build, outside CMake's own folders.
find_one() {
  local found
  found=$(find "$build" -name "$1" -type f -not -path '*/CMakeFiles/*' -not -path "$out/*" | head -n 2)
  [ -n "$found" ] && [ "$(wc -l <<<"$found")" -eq 1 ] \
    || { echo "$0: expected one $1 in $build, found: ${found:-none}" >&2; exit 1; }
  echo "$found"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/windows_package.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
stage=$work/$name
mkdir -p "$stage" "$work/tools" "$out"

signing=
if [ -n "${RIMOVAR_SIGN_CERT:-}" ]; then
  [ -r "$RIMOVAR_SIGN_CERT" ] && [ -r "${RIMOVAR_SIGN_PASSWORD_FILE:-}" ] || {
    echo "$0: RIMOVAR_SIGN_CERT needs RIMOVAR_SIGN_PASSWORD_FILE, both readable files" >&2
    exit 1
  }
  signing=yes
  echo "== package: signing with $RIMOVAR_SIGN_CERT"
else
  echo "== package: no certificate given (RIMOVAR_SIGN_CERT): the programs and the installer are NOT signed"
fi
sign() {
  [ -z "$signing" ] || "$repo/scripts/windows_sign.sh" "$@"
}

# The programs: the window, its console twin, the menu's launcher; and the installer's PATH
# helper, which runs from the installer and is not installed.
for program in rimovar.exe rimovar.com rimovar-menu.exe; do
  cp "$(find_one "$program")" "$stage/$program"
done
cp "$(find_one path_entry.exe)" "$work/tools/path_entry.exe"
x86_64-w64-mingw32-strip "$stage"/rimovar.exe "$stage"/rimovar.com "$stage"/rimovar-menu.exe \
  "$work/tools/path_entry.exe"

# Qt's plugins that the program loads: the Windows platform and, where this Qt has it, the
# style of Windows 10 and 11 (6.7 and later; the older Windows Vista style before). Images are
# the built-in PNG icons, which QtGui reads itself, so no image format plugin goes.
mkdir -p "$stage/platforms" "$stage/styles"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
style=
for candidate in qmodernwindowsstyle qwindowsvistastyle; do
  if [ -f "$qt/plugins/styles/$candidate.dll" ]; then
    style=$candidate
    break
  fi
done
[ -n "$style" ] && cp "$qt/plugins/styles/$style.dll" "$stage/styles/" \
  || { echo "$0: no Windows style plugin in $qt/plugins/styles" >&2; exit 1; }

# The DLLs they need, followed through each DLL's own imports: what Qt's bin/ or MinGW's runtime
# folders hold is shipped, anything else must be part of Windows (windows_dlls.txt).
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name 2>/dev/null \
  || x86_64-w64-mingw32-g++ -print-libgcc-file-name)")
search=("$qt/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
imports() { "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r'; }
mapfile -t system_dlls < <(grep -v '^#' "$repo/packaging/windows/windows_dlls.txt" | tr 'A-Z' 'a-z')
queue=("$stage"/rimovar.exe "$stage"/rimovar.com "$stage"/rimovar-menu.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    [ -n "$dll" ] || continue
    lower=${dll,,}
    [ -e "$stage/$dll" ] && continue
    found=
    for dir in "${search[@]}"; do
      [ -f "$dir/$dll" ] && { found=$dir/$dll; break; }
    done
    if [ -n "$found" ]; then
      cp "$found" "$stage/$dll"
      queue+=("$stage/$dll")
    elif ! printf '%s\n' "${system_dlls[@]}" | grep -qxF "$lower" && [[ $lower != api-ms-win-* ]]; then
      echo "$0: ${file#"$stage/"} needs $dll, found neither in Qt, in MinGW nor among Windows' own DLLs" >&2
      exit 1
    fi
  done < <(imports "$file")
done

# Without their debugging information, which a user's machine has no use for.
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Qt reads where its parts are from qt.conf beside the program: plugins beside it, as above,
# and its texts in translations/.
mkdir -p "$stage/translations"
cp "$qt/translations/qtbase_bg.qm" "$stage/translations/"
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"

# The samples, in UTF-8 as on Linux, with the CR LF line ends of Notepad; the build's copies
# when the build made them, else made here by the same tool.
mkdir -p "$stage/samples"
utf8=$build/packaging/utf-8
if [ ! -f "$utf8/opred.txt" ]; then
  utf8=$work/utf-8
  mkdir -p "$utf8"
  g++ -std=c++20 -O1 -I"$repo/platform" "$repo/packaging/utf8_list.cpp" -o "$work/utf8_list"
  for list in opred skaz sasht dopul; do
    "$work/utf8_list" "$repo/data/$list.txt" "$utf8/$list.txt"
  done
fi
for list in opred skaz sasht dopul; do
  sed 's/$/\r/' "$utf8/$list.txt" >"$stage/samples/$list.txt"
done

# The guide in both languages, as the repository writes it: Markdown reads as plain text.
cp "$repo/README.md" "$stage/README.md"
cp "$repo/README.bg.md" "$stage/README.bg.md"

# The licences: rimovar's; Qt's LGPL 3 (with the GPL 3 it builds on) and Debian's record of the
# source it was built from, which lists the third-party code inside it, with the list of what
# this build of Qt took in from its own copies; MinGW's runtime (GCC's runtime library
# exception, winpthreads).
licences=$stage/licenses
mkdir -p "$licences/Qt" "$licences/MinGW"
cp "$repo/LICENSE" "$licences/rimovar.txt"
cp /usr/share/common-licenses/LGPL-3 "$licences/Qt/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$licences/Qt/GPL-3.txt"
qt_versions=$(cat "$qt/debian-versions" 2>/dev/null) \
  || { echo "$0: $qt/debian-versions is missing: which Debian source was Qt built from?" >&2; exit 1; }
# Debian's record is that of the source Qt was built from only where this system has the same
# version of qt6-base's packages, as the root that built it has.
qt_copyright=
for doc in qt6-base-dev libqt6core6t64 libqt6core6; do
  if [ -f "/usr/share/doc/$doc/copyright" ]; then
    qt_copyright=/usr/share/doc/$doc/copyright
    here=$(dpkg-query -W -f='${Version}' "$doc")
    [[ $qt_versions == "qt6-base $here,"* ]] || {
      echo "$0: Qt was built from $qt_versions, but this system has $doc $here: run this where Qt was built" >&2
      exit 1
    }
    break
  fi
done
[ -n "$qt_copyright" ] || { echo "$0: Debian's copyright of qt6-base is not installed here" >&2; exit 1; }
cp "$qt_copyright" "$licences/Qt/debian-copyright-qt6-base.txt"
if [ -f /usr/share/doc/qt6-translations-l10n/copyright ]; then
  cp /usr/share/doc/qt6-translations-l10n/copyright "$licences/Qt/debian-copyright-qt6-translations.txt"
fi
qt_version=$(sed -n 's/^ *set(PACKAGE_VERSION "\([^"]*\)").*/\1/p' "$qt"/lib/cmake/Qt6/Qt6ConfigVersion*.cmake | head -n 1)
# Qt's texts only fit the Qt of their own version.
[[ $qt_versions == *"qt6-translations-l10n $qt_version"* ]] || {
  echo "$0: Qt is $qt_version, but its Bulgarian texts are not of that version: $qt_versions" >&2
  exit 1
}
{
  echo "Qt's libraries and plugins here are Qt $qt_version, under the LGPL 3,"
  echo "built for Windows from Debian's source packages: $qt_versions."
  echo "The Debian source is on https://sources.debian.org/src/qt6-base/ under that version."
  echo
  echo "Third-party code in this build of Qt, of which the files here are a part, as its SBOM"
  echo "(Software Bill of Materials) records it:"
  sboms=("$qt"/sbom/*.spdx)
  if [ -f "${sboms[0]}" ]; then
    awk '/^PackageName:/ { name = $2 } /^PackageVersion:/ { version = $2 }
         /^PackageLicenseConcluded:/ { sub(/^PackageLicenseConcluded: /, ""); print "  " name " " version ": " $0 }' \
      "${sboms[@]}" | grep -E '^  (Bundled|[A-Za-z]+_Attribution_)' | sort -u
  else
    echo "  (this Qt was built without its SBOM: see debian-copyright-qt6-base.txt, src/3rdparty)"
  fi
  echo
  echo "Their licence texts are in debian-copyright-qt6-base.txt."
} | sed 's/$/\r/' >"$licences/Qt/README.txt"
for doc in gcc-mingw-w64-x86-64-posix-runtime gcc-mingw-w64-base; do
  [ -f "/usr/share/doc/$doc/copyright" ] && { cp "/usr/share/doc/$doc/copyright" "$licences/MinGW/gcc-runtime.txt"; break; }
done
cp /usr/share/doc/mingw-w64-common/copyright "$licences/MinGW/mingw-w64-winpthreads.txt"
[ -f "$licences/MinGW/gcc-runtime.txt" ] || { echo "$0: GCC's runtime licence is not installed here" >&2; exit 1; }

sign "$stage"/rimovar.exe "$stage"/rimovar.com "$stage"/rimovar-menu.exe "$work/tools/path_entry.exe"

# The zip: one top folder of an ASCII name, with every file of the install but the uninstaller.
rm -f "$out/$name.zip"
(cd "$work" && TZ=UTC zip -qrX "$out/$name.zip" "$name")

# The installer's list of files, in and out: each folder made, each file put, then on uninstall
# each file deleted and each folder removed only when empty, deepest first.
files=$work/files.nsh
{
  echo '; Made by windows_package.sh: the files of the install.'
  echo '!if "${FILES_MODE}" == install'
  (cd "$stage" && find . -type d | sort) | while read -r dir; do
    rel=${dir#./}
    [ "$dir" = . ] && target='$INSTDIR' || target="\$INSTDIR\\${rel//\//\\}"
    echo "SetOutPath \"$target\""
    find "$stage/$rel" -maxdepth 1 -type f | sort | while read -r file; do
      echo "File \"$file\""
    done
  done
  echo '!else'
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    rel=${file#./}
    echo "Delete \"\$INSTDIR\\${rel//\//\\}\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    rel=${dir#./}
    echo "RMDir \"\$INSTDIR\\${rel//\//\\}\""
  done
  echo '!endif'
} >"$files"

# The installer's icon is the program's, which the build makes from the same renders.
icon=$(find_one rimovar.ico)

size_kb=$(du -sk --apparent-size "$stage" | cut -f1)
defines=(-DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DTOOLS="$work/tools"
         -DICON="$icon" -DOUTFILE="$out/$name.exe" -DSIZE_KB="$size_kb")
[ -z "$signing" ] || defines+=(-DSIGN="$repo/scripts/windows_sign.sh")
rm -f "$out/$name.exe"
makensis -V2 -WX -INPUTCHARSET UTF8 "${defines[@]}" "$repo/packaging/windows/installer.nsi"
echo "== package: $out/$name.exe and $out/$name.zip"
