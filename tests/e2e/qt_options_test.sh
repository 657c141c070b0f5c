#!/usr/bin/env bash
# Qt's options as the real program takes them for its window: each of those Qt 6 takes, with one
# dash and with two, opens the window and leaves nothing for the program to refuse, on Qt's
# offscreen platform and, for the options of X11, on a private Xvfb.
set -euo pipefail
program=$(realpath "$1")
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export LC_ALL=C.UTF-8

source "$(dirname "${BASH_SOURCE[0]}")/plain_xvfb.sh"
mkdir -m 700 "$work/runtime"
mkdir "$work/one"  # no list is read before a Generate
expect_status() { [ "$status" -eq "$1" ] || fail "$row: status $status, not $1; stderr: $(cat "$work/err")"; }

# Whether process $1 is the program and has its handler for SIGTERM, which the window's start
# takes before Qt starts. (The shell that starts it may have one of its own until it runs it.)
takes_sigterm() {
  local caught
  [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$program" ] &&
    caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null) &&
    [ -n "$caught" ] && (((0x$caught >> 14) & 1))
}
# window_run ARGUMENT...: runs the command, the program, in the C locale and with no display but
# what the row gives it, and once the program takes SIGTERM, sends it:
# a window that opened closes with status 0, a start refused ends with its own status first.
window_run() {
  (cd "$work/one" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    -u XDG_SESSION_TYPE -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C XDG_RUNTIME_DIR="$work/runtime" \
    "$@" >"$work/out" 2>"$work/err") &
  local pid=$! deadline=$((SECONDS + 60))
  until takes_sigterm "$pid" || ! kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || { kill -KILL "$pid"; fail "$row: never took SIGTERM"; }
    sleep 0.02
  done
  kill -TERM "$pid" 2>/dev/null || true
  set +e
  wait "$pid"
  status=$?
  set -e
}

# Each of Qt's options that Qt 6 takes opens the window, with one dash and with two; an option
# of X11 on the xcb platform only. Nothing is left over for the program to refuse.
# name | the platform | arguments, with one dash
while IFS='|' read -r row platform args; do
  [ -n "$row" ] || continue
  for dashes in - --; do
    read -ra arguments <<<"${args/#-/$dashes}"
    case $platform in
      xcb) where=(env DISPLAY="$display") ;;
      *) where=(env QT_QPA_PLATFORM="$platform") ;;
    esac
    row="$row ($dashes)"
    window_run "${where[@]}" "$program" "${arguments[@]}"
    expect_status 0
    row=${row% (*}
  done
done <<ROWS
platform|offscreen|-platform offscreen
platformpluginpath|offscreen|-platformpluginpath /nonexistent
platformtheme|offscreen|-platformtheme nosuchtheme
plugin|offscreen|-plugin nosuchplugin
qwindowgeometry|offscreen|-qwindowgeometry 300x300+10+10
qwindowicon|offscreen|-qwindowicon nosuchicon
qwindowtitle|offscreen|-qwindowtitle Title
session|offscreen|-session 1234_5678
style|offscreen|-style fusion
style_equals|offscreen|-style=fusion
stylesheet|offscreen|-stylesheet /nonexistent.qss
stylesheet_equals|offscreen|-stylesheet=/nonexistent.qss
qmljsdebugger|offscreen|-qmljsdebugger port:0
qmljsdebugger_equals|offscreen|-qmljsdebugger=port:0
reverse|offscreen|-reverse
testability|offscreen|-testability
widgetcount|offscreen|-widgetcount
qdevel|offscreen|-qdevel
qdebug|offscreen|-qdebug
display|xcb|-display $display
geometry|xcb|-geometry 300x300+10+10
title|xcb|-title Title
icon|xcb|-icon nosuchicon
name|xcb|-name rimovar-test
visual|xcb|-visual 0x21
nograb|xcb|-nograb
dograb|xcb|-dograb
several|xcb|-style fusion -reverse -geometry 300x300 -platform xcb -qwindowtitle Title
ROWS

echo "Qt's options open the window as Qt 6 takes them"
