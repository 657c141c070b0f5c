#!/usr/bin/env bash
# The Windows user's path under Wine: the signed installer in a fresh 64-bit prefix, installed
# silently for the user, upgraded over an older build, the Start menu's launcher on the user's
# lists, sentences in the console, the window on screen, and the uninstall.
#
#   tests/windows/installer_test.sh BUILD [QT_PREFIX] the real build and its Qt for Windows
#                                                     (RIMOVAR_QT_WINDOWS unless given)
#   tests/windows/installer_test.sh --stand-in        a stand-in build (tests/windows/standin.sh),
#                                                     for the installer alone: the program's own
#                                                     checks (print, box, screenshot) are skipped
#
# RIMOVAR_SCREENSHOT names where the window's screenshot goes (default: rimovar-windows-window.png
# in TMPDIR or /tmp), kept for a person to look at.
# The last line is "windows: N passed, N failed".
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd -P)
repo=$(cd "$here/../.." && pwd -P)
source "$repo/scripts/deps.sh"
rimovar_install_missing wine wine64 xvfb xauth x11-utils x11-apps netpbm xdotool osslsigncode \
  openssl nsis zip unzip binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix

work=$(mktemp -d "${TMPDIR:-/tmp}/installer_test.XXXXXX")
pids=()
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf -- "$work"
}
trap cleanup EXIT

standin=
if [ "${1:-}" = --stand-in ]; then
  standin=yes
  build=$work/standin-build qt=$work/standin-qt
  "$here/standin.sh" "$build" "$qt"
else
  [ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 BUILD [QT_PREFIX] | --stand-in" >&2; exit 2; }
  build=$(realpath "$1") qt=$(realpath "${2:-${RIMOVAR_QT_WINDOWS:?names Qt for Windows}}")
fi

passed=0 failed=0
expect() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}
skip() { echo "skipped: $1 (stand-in build)"; }
fails() { ! "$@"; }

# A code-signing certificate of a CA made here, which the verification trusts alone.
pki=$work/pki
mkdir -p "$pki"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$pki/ca.key" -out "$pki/ca.pem" -days 2 \
  -subj "/CN=rimovar test CA" -addext basicConstraints=critical,CA:TRUE \
  -addext keyUsage=critical,keyCertSign 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$pki/sign.key" -out "$pki/sign.csr" \
  -subj "/CN=Rimovar test signer" 2>/dev/null
printf 'extendedKeyUsage=codeSigning\nkeyUsage=critical,digitalSignature\n' >"$pki/ext"
openssl x509 -req -in "$pki/sign.csr" -CA "$pki/ca.pem" -CAkey "$pki/ca.key" -CAcreateserial \
  -days 2 -extfile "$pki/ext" -out "$pki/sign.pem" 2>/dev/null
head -c 18 /dev/urandom | base64 >"$pki/password"
openssl pkcs12 -export -inkey "$pki/sign.key" -in "$pki/sign.pem" -certfile "$pki/ca.pem" \
  -passout "file:$pki/password" -out "$pki/sign.p12"
export RIMOVAR_SIGN_CERT=$pki/sign.p12 RIMOVAR_SIGN_PASSWORD_FILE=$pki/password

version=$(sed -n 's/^project(rimovar VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
RIMOVAR_VERSION=0.0.1 "$repo/scripts/windows_package.sh" "$build" "$qt" "$work/old" >"$work/old.log" 2>&1 \
  || { cat "$work/old.log"; exit 1; }
"$repo/scripts/windows_package.sh" "$build" "$qt" "$work/new" >"$work/new.log" 2>&1 \
  || { cat "$work/new.log"; exit 1; }
old=$work/old/rimovar-0.0.1-win64.exe
new=$work/new/rimovar-$version-win64.exe
expect "the packages say they are signed" grep -q "signing with" "$work/new.log"
expect "the password appears in no log" fails grep -qF "$(cat "$pki/password")" "$work/old.log" "$work/new.log"

# A fresh prefix whose home is the test's own, so that Documents is too.
export HOME=$work/home WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
mkdir -p "$HOME"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
timeout 20 bash -c 'until [ -s "$1" ]; do sleep 0.1; done' _ "$work/display"
export DISPLAY=":$(cat "$work/display")"
timeout 120 wineboot -i >/dev/null 2>&1
timeout 120 wineserver -w
user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
drive=$WINEPREFIX/drive_c
profile=$drive/users/$user
install=$profile/AppData/Local/Programs/rimovar
win_install="C:\\users\\$user\\AppData\\Local\\Programs\\rimovar"
lists=$profile/Documents/Римовар
menu_entry="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Римовар.lnk"
all_users_entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Римовар.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\rimovar'

# --- The zip: one ASCII top folder, the install's files, the DLLs they need and no others.
unzip -q "$work/new/rimovar-$version-win64.zip" -d "$work/zip"
expect "the zip holds one top folder, rimovar-$version-win64" \
  test "$(ls -A "$work/zip")" = "rimovar-$version-win64"
portable=$work/zip/rimovar-$version-win64
expect "the zip's plugins are the platform and the style alone" \
  test "$(cd "$portable" && find . -path './*/*.dll' | sort | tr '\n' ' ')" \
  = "./platforms/qwindows.dll ./styles/$(cd "$portable/styles" && ls) "
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'; }
system=$(ls "$drive/windows/system32" | tr 'A-Z' 'a-z')
missing= unused=
needed=$(find "$portable" -type f \( -name '*.exe' -o -name '*.com' -o -name '*.dll' \) \
  | while read -r pe; do imports "$pe"; done | sort -u)
shipped=$(cd "$portable" && ls *.dll | tr 'A-Z' 'a-z' | sort)
# api-ms-win-* and ext-ms-win-* are API sets, names the loader maps to Windows' own DLLs.
for dll in $needed; do
  [[ $dll == api-ms-win-* || $dll == ext-ms-win-* ]] && continue
  grep -qxF "$dll" <<<"$shipped" || grep -qxF "$dll" <<<"$system" || missing+=" $dll"
done
for dll in $shipped; do grep -qxF "$dll" <<<"$needed" || unused+=" $dll"; done
expect "every DLL imported is shipped or part of Windows${missing:+ (missing:$missing)}" test -z "$missing"
expect "every DLL shipped is imported${unused:+ (unused:$unused)}" test -z "$unused"
for runtime in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
  expect "MinGW's $runtime is shipped" test -f "$portable/$runtime"
done

# --- Signatures, checked against the test's CA alone.
verify() { osslsigncode verify -CAfile "$pki/ca.pem" -in "$1" >"$work/verify.log" 2>&1; }
expect "the installer's signature holds" verify "$new"
expect "the older installer's signature holds" verify "$old"
for program in rimovar.exe rimovar.com rimovar-menu.exe; do
  expect "$program is signed" verify "$portable/$program"
done
cp "$portable/rimovar.exe" "$work/tampered.exe"
printf 'X' | dd of="$work/tampered.exe" bs=1 seek=1024 conv=notrunc 2>/dev/null
expect "a changed program fails the verification" fails verify "$work/tampered.exe"

# Registry values, read through regedit's export (UTF-16, so Cyrillic survives).
reg_value() {
  rm -f "$work/export.reg"
  wine regedit /E "$(winepath -w "$work/export.reg")" "${1/HKCU/HKEY_CURRENT_USER}" 2>/dev/null || true
  [ -f "$work/export.reg" ] || return 0
  iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' | sed -n "s/^\"$2\"=\"\(.*\)\"$/\1/p" \
    | sed -e 's/\\"/"/g' -e 's/\\\\/\\/g'
}
key_count() {
  local count=0 hive
  for hive in HKCU HKLM; do
    wine reg query "${key/HKCU/$hive}" >/dev/null 2>&1 && count=$((count + 1))
  done
  echo "$count"
}
user_path() { wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *REG_[A-Z_]* *//p'; }
# The launcher, as the Start menu entry runs it; then the window it opened, waited for.
start_from_menu() { wine "$win_install\\rimovar-menu.exe"; }
main_window() { timeout 60 xdotool search --sync --onlyvisible --name '^Римовар$' | sed -n 1p; }
close_program() {
  wine taskkill /IM rimovar.exe >/dev/null 2>&1 || true
  timeout 60 bash -c 'while xdotool search --onlyvisible --name "^Римовар$" >/dev/null; do sleep 0.2; done'
}

# A long PATH of the user's own, with an entry that Windows expands, beyond NSIS's 1024 characters.
long_path="%USERPROFILE%\\bin"
for n in $(seq 1 120); do long_path+=";C:\\Tools\\Folder$n\\bin"; done
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f >/dev/null 2>&1

# --- The older build, silently, for the user; then its first start from the Start menu.
expect "the older installer runs silently with status 0" wine "$old" /S
expect "it installs into %LOCALAPPDATA%\\Programs\\rimovar" test -f "$install/rimovar.exe"
expect "the Apps entry shows the older version" test "$(reg_value "$key" DisplayVersion)" = 0.0.1
start_from_menu
window=$(main_window)
expect "the launcher opens the window" test -n "$window"
expect "the first start fills Documents\\Римовар with the samples" \
  bash -c 'for l in opred skaz sasht dopul; do cmp -s "$1/$l.txt" "$2/samples/$l.txt" || exit 1; done' _ "$lists" "$install"

# While the program runs, the upgrade stops with status 2 and leaves the install as it was.
status=0
wine "$new" /S || status=$?
expect "an upgrade while the program runs stops with status 2" test "$status" -eq 2
expect "and leaves the older version installed" test "$(reg_value "$key" DisplayVersion)" = 0.0.1
close_program

# The user's edits: a list changed stays, a list deleted comes back as the sample.
printf 'красив\r\n' >>"$lists/opred.txt"
cp "$lists/opred.txt" "$work/edited.txt"
rm "$lists/skaz.txt"

# --- The upgrade in place.
expect "the upgrade runs silently with status 0" wine "$new" /S
expect "the Apps entry shows the new version" test "$(reg_value "$key" DisplayVersion)" = "$version"
expect "one Apps entry, the user's" test "$(key_count)" -eq 1
expect "its name is Римовар" test "$(reg_value "$key" DisplayName)" = Римовар
expect "its quiet uninstall names the uninstaller" \
  test "$(reg_value "$key" QuietUninstallString)" = "\"$win_install\\uninstall.exe\" /S /CurrentUser"
expect "one Start menu entry, the user's" bash -c 'test -f "$1" && test ! -e "$2"' _ "$menu_entry" "$all_users_entry"
expect "the user's PATH keeps its entries and gains the folder once" \
  test "$(user_path)" = "$long_path;$win_install"
expect "the uninstaller is signed" verify "$install/uninstall.exe"
expect "the install holds the zip's files and the uninstaller" \
  test "$(cd "$install" && find . -type f | sort | grep -vx './uninstall.exe')" \
  = "$(cd "$portable" && find . -type f | sort)"
start_from_menu
window=$(main_window)
expect "the window opens after the upgrade" test -n "$window"
expect "a list the user changed is kept" cmp -s "$work/edited.txt" "$lists/opred.txt"
expect "a list the user deleted comes back as the sample" cmp -s "$install/samples/skaz.txt" "$lists/skaz.txt"

# --- The window, as a person sees it: after one Generate, shot until the text has come.
if [ -n "$standin" ]; then
  skip "the window's screenshot"
else
  shot=${RIMOVAR_SCREENSHOT:-${TMPDIR:-/tmp}/rimovar-windows-window.png}
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$work/before.png"
  xdotool key Return
  for _ in $(seq 100); do
    xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$shot"
    cmp -s "$shot" "$work/before.png" || break
    sleep 0.1
  done
  expect "Generate changes the window" fails cmp -s "$shot" "$work/before.png"
  echo "screenshot: $shot"
fi
close_program

# --- The folder that can't be made: the window opens all the same, with a box that says why.
mv "$lists" "$lists.kept"
: >"$lists"
start_from_menu
window=$(main_window)
expect "the window opens when the list folder can't be made" test -n "$window"
if [ -n "$standin" ]; then
  skip "the box over it"
else
  box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Rimovar$' | sed -n 1p)
  expect "a box over it names the problem" test -n "$box"
fi
close_program
rm "$lists"
mv "$lists.kept" "$lists"

# Wine cuts a PATH from the registry at 1024 characters, where Windows takes 32767: the user
# shortens it, keeping the program's entry, so that cmd under Wine sees that entry.
short_path="%USERPROFILE%\\bin"
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$short_path;$win_install" /f >/dev/null 2>&1

# --- Sentences in the console, from a folder with a Cyrillic name, in Notepad's three kinds of
# list: UTF-8 with CR LF, UTF-8 with a byte-order mark, and ANSI (Windows-1251) with CR LF.
if [ -n "$standin" ]; then
  skip "sentences in the console"
else
  own="$HOME/Мои списъци"
  mkdir -p "$own"
  printf 'нов\r\n' >"$own/opred.txt"
  printf '\xef\xbb\xbfвижда\r\n' >"$own/skaz.txt"
  printf 'книга\r\n' | iconv -f UTF-8 -t WINDOWS-1251 >"$own/sasht.txt"
  printf 'нещо ново\r\n' >"$own/dopul.txt"
  status=0
  (cd "$own" && wine "$win_install\\rimovar.com" --print 5) >"$work/print.txt" 2>"$work/print.err" || status=$?
  expect "rimovar.com --print 5 ends with status 0" test "$status" -eq 0
  expect "it writes 5 sentences of the three lists" \
    test "$(tr -d '\r' <"$work/print.txt" | grep -cxE 'Новата книга вижда (новата книга|нещо ново)\.')" -eq 5
  status=0
  (cd "$own" && wine cmd /c 'rimovar --print 3') >"$work/cmd.txt" 2>&1 || status=$?
  expect "'rimovar --print 3' in cmd finds rimovar.com on the PATH" \
    test "$(tr -d '\r' <"$work/cmd.txt" | grep -cxE 'Новата книга вижда (новата книга|нещо ново)\.')" -eq 3
  status=0
  (cd "$own" && wine cmd /c 'rimovar --print 0') >/dev/null 2>&1 || status=$?
  expect "a refused count keeps its status 2 through cmd" test "$status" -eq 2
  rm "$own/dopul.txt"
  status=0
  (cd "$own" && wine cmd /c 'rimovar --print 3') >/dev/null 2>&1 || status=$?
  expect "a missing list keeps its status 1 through cmd" test "$status" -eq 1
fi

# --- The uninstall: everything installed goes, the user's lists stay.
expect "the quiet uninstall runs with status 0" wine "$win_install\\uninstall.exe" /S /CurrentUser
# The uninstaller goes on from a copy of itself, which ends with the last of Wine's processes.
timeout 120 wineserver -w
expect "the install folder is gone" test ! -e "$install"
expect "the Apps entry is gone" test "$(key_count)" -eq 0
expect "the Start menu entry is gone" test ! -e "$menu_entry"
expect "the user's PATH is as the user left it, less the folder" test "$(user_path)" = "$short_path"
expect "the user's lists stay" bash -c 'for l in opred skaz sasht dopul; do test -f "$1/$l.txt" || exit 1; done' _ "$lists"
expect "and keep the user's edits" cmp -s "$work/edited.txt" "$lists/opred.txt"

echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
