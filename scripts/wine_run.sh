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

# Wine leaves the variables named QT_* out of a Windows program's environment, so that a Linux
# desktop's Qt settings do not reach Windows programs; the tests set them on purpose (the
# offscreen platform, a scale factor). With any set, the program is started by a batch file of
# the run that sets them first, as cmd passes its environment on.
folder=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -rf "$folder"' EXIT
launch=(wine "$program")
mapfile -t qt_variables < <(compgen -e | grep '^QT_' || true)
if [ ${#qt_variables[@]} -gt 0 ]; then
  windows_path() { local path; path=$(realpath -m "$1"); printf 'Z:%s' "${path//\//\\}"; }
  {
    printf '@echo off\r\n'
    for name in "${qt_variables[@]}"; do
      value=${!name}
      # A batch file reads % and " itself, and a line ends at a line break.
      [[ $value != *[%\"$'\n\r']* ]] ||
        { echo "$0: $name holds % or \" or a line break" >&2; exit 2; }
      printf 'set "%s=%s"\r\n' "$name" "$value"
    done
    printf '"%s" %%*\r\n' "$(windows_path "$program")"
    printf 'exit /b %%ERRORLEVEL%%\r\n'
  } >"$folder/run.cmd"
  launch=(wine cmd /c "$(windows_path "$folder/run.cmd")")
fi

# Read whole: grep -q would stop objdump early, which pipefail counts as a failure.
imports=$(x86_64-w64-mingw32-objdump -p "$program" 2>/dev/null || true)
if ! grep -qi 'DLL Name: Qt6Test\.dll' <<<"$imports"; then
  status=0
  "${launch[@]}" "$@" || status=$?
  exit "$status"
fi

# A Qt Test program writes its report to a file, followed as it grows; the follower ends with
# the program.
report=$folder/report.txt
"${launch[@]}" "$@" -o "Z:$report,txt" &
program_pid=$!
tail -n +1 -s 0.1 -F --pid="$program_pid" "$report" 2>/dev/null &
follower_pid=$!
status=0
wait "$program_pid" || status=$?
wait "$follower_pid" || true
exit "$status"
