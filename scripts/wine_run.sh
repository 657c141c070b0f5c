#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: CMake's emulator for the Windows build, so
# that CTest runs each test program through it. Made for the root of scripts/windows.sh.
#
#   scripts/wine_run.sh PROGRAM.exe [ARGUMENT...]
#
# The Wine prefix is $WINEPREFIX, which scripts/windows_tests.sh makes afresh for each run; when
# unset, one of this user's under ${TMPDIR:-/tmp} that is kept. The MinGW runtime's DLLs and those
# of Qt for Windows ($RIMOVAR_QT_WINDOWS) are found through WINEPATH. A Qt Test program's report
# is written to a file and printed from there, as such a program under Wine writes nothing to a
# standard output that is a pipe or a file.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
program=$1
shift

export WINEARCH=win64
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/rimovar-wine-$(id -u)}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine keeps sockets in the runtime folder, which a root's shell has none of.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=${TMPDIR:-/tmp}/rimovar-wine-runtime-$(id -u)
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
# No menu entries or file associations written into the user's home, and no offer to install
# Wine's Mono or Gecko, which would wait for a click.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}

# The runtime of the compiler that built the program, its threads library and Qt's DLLs, in the
# order Windows would search a folder of PATH; Wine reads / as the root of its drive Z:.
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
path="Z:$gcc_dlls;Z:/usr/x86_64-w64-mingw32/lib"
[ -n "${RIMOVAR_QT_WINDOWS:-}" ] && path+=";Z:$RIMOVAR_QT_WINDOWS/bin"
export WINEPATH="$path${WINEPATH:+;$WINEPATH}"

# Read whole: grep -q would stop objdump early, which pipefail counts as a failure.
imports=$(x86_64-w64-mingw32-objdump -p "$program" 2>/dev/null || true)
if ! grep -qi 'DLL Name: Qt6Test\.dll' <<<"$imports"; then
  exec wine "$program" "$@"
fi

# The report is followed as it grows, so that what a test said before a time limit ended it is
# kept too; the follower ends with the program.
folder=$(mktemp -d "${TMPDIR:-/tmp}/qtest-report.XXXXXX")
trap 'rm -rf "$folder"' EXIT
report=$folder/report.txt
wine "$program" "$@" -o "Z:$report,txt" &
program_pid=$!
tail -n +1 -s 0.1 -F --pid="$program_pid" "$report" 2>/dev/null &
follower_pid=$!
status=0
wait "$program_pid" || status=$?
wait "$follower_pid" || true
exit "$status"
