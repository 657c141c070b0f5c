#!/usr/bin/env bash
# Runs the tests of the Windows build under Wine, inside the root of scripts/windows.sh: CTest
# runs each test program through scripts/wine_run.sh, in a Wine prefix made for this run, with
# Xvfb and openbox for the window's tests. Ends with "windows: N passed, N failed".
#
#   scripts/windows_tests.sh BUILD_DIR [CTEST_ARGUMENT...]
#
# CTEST_ARGUMENT picks tests as CTest does (-R ui, -L core) for a run by hand.
# RIMOVAR_QT_WINDOWS names the prefix of Qt for Windows (windows.sh sets it). A test that cannot
# hold under Wine is named with its reason and left out; none silently.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [CTEST_ARGUMENT...]" >&2; exit 2; }
build=$(realpath "$1")
shift
picked=("$@")
: "${RIMOVAR_QT_WINDOWS:?the prefix of Qt for Windows}"
[ -f "$build/CTestTestfile.cmake" ] || { echo "$0: no tests in $build" >&2; exit 1; }
jobs=${RIMOVAR_TEST_JOBS:-2}

# Tests of the Windows build that cannot hold under Wine, as a regular expression over CTest's
# names and the reason: none now. Linux's own suites are not built for Windows at all.
skips=()
linux_only="the end-to-end tests (X11, Wayland, AT-SPI), the Debian package's, the documents' \
and the scripts' are Linux's, not built for Windows: the Linux stages run them"

work=$(mktemp -d -t windows-tests.XXXXXX)
pids=()
export WINEPREFIX=$work/prefix
# Wine's and the X tools' runtime files in the run's folder too. (Wine 10's server aborts when
# TMPDIR is set, so its own folder stays in /tmp and is removed by name at the end.)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
mkdir "$WINEPREFIX"
server_folder=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")
finish() {
  local status=$? pid
  trap - EXIT
  # Whatever runs in the prefix goes with its server; the bound holds whatever Wine does.
  timeout 30 wineserver -k 2>/dev/null || true
  timeout 30 wineserver -w 2>/dev/null || true
  for folder in /tmp/wine-*/"$server_folder"; do
    [ -d "$folder" ] && rm -rf "$folder" && rmdir "${folder%/*}" 2>/dev/null
  done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails after SECONDS.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "$0: waited ${seconds} s for $what" >&2; exit 1; }
    sleep 0.1
  done
}

# An X server of this run and a window manager on it, which frames windows as a desktop would.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 30 "Xvfb to start" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# Read whole: grep -q would stop xprop early, which pipefail counts as a failure.
window_manager_running() {
  grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)"
}
wait_for 30 "openbox to manage the screen" window_manager_running

# Qt's offscreen platform, which the window tests use, reads its fonts from a folder rather than
# from Windows's font service: Qt's own lib/fonts unless told, which has none. On Windows that
# folder would be C:\Windows\Fonts; Wine keeps the machine's fonts in its own places, and the
# root has DejaVu, as the Linux tests do.
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}

# The Wine prefix, made afresh, and its server kept running for the whole run so that each test
# program starts without waiting for one.
export WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d'
started=$SECONDS
wineserver -p
timeout 300 wine wineboot --init >"$work/wineboot.log" 2>&1 ||
  { cat "$work/wineboot.log" >&2; echo "$0: the Wine prefix could not be made" >&2; exit 1; }
echo "== windows: Wine prefix made in $((SECONDS - started)) s"

# The tests of the build, the skipped ones named with their reason.
mapfile -t names < <(ctest --test-dir "$build" -N "${picked[@]}" | sed -n 's/^ *Test *#[0-9]*: //p')
excluded=
skipped=0
for name in "${names[@]}"; do
  for skip in ${skips[@]+"${skips[@]}"}; do
    if [[ $name =~ ${skip%%|*} ]]; then
      echo "windows: skipped $name: ${skip#*|}"
      skipped=$((skipped + 1))
      excluded+="${excluded:+|}^${name//./\\.}\$"
      break
    fi
  done
done
echo "== windows: ${#names[@]} tests, $skipped of them skipped under Wine; $linux_only"

report=$work/report.xml
status=0
ctest --test-dir "$build" -j "$jobs" --output-on-failure --output-junit "$report" \
  ${excluded:+-E "$excluded"} "${picked[@]}" || status=$?
# What was skipped inside the tests, with the reason each gives: whole GoogleTest cases and Qt
# Test functions (the reports hold every test's output, which CTest shows only of failures).
if [ -s "$report" ]; then
  python3 - "$report" <<'PYTHON'
import re, sys, xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    name, output = case.get("name"), case.findtext("system-out") or ""
    if case.get("status") == "notrun":
        found = re.search(r": Skipped\n(.*)", output)
        skipped = case.find("skipped")
        reason = found.group(1) if found else ""
        if not reason and skipped is not None:
            reason = skipped.get("message", "")
        print(f"windows: skipped {name}: {reason}")
    for function, reason in re.findall(r"^SKIP   : ([^ (]+(?:\(.*?\))?) (.*)$", output, re.M):
        print(f"windows: skipped {name} {function}: {reason}")
PYTHON
fi
passed=0
failed=0
if [ -s "$report" ]; then
  passed=$(grep -c '^[[:space:]]*<testcase .* status="run">$' "$report" || true)
  failed=$(grep -c '^[[:space:]]*<testcase .* status="fail">$' "$report" || true)
fi
# CTest failing without a failed test (a test it could not start, a report it did not write)
# counts as one failure; a run of nothing passes nothing.
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
  failed=1
fi
if [ "$passed" -eq 0 ] && [ "$failed" -eq 0 ]; then
  echo "$0: no test ran" >&2
  failed=1
fi
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
