#!/usr/bin/env bash
# Drives the real program under Xvfb: Enter generates, Alt+Г generates from the memo, Escape in the
# memo does nothing, Escape on a button clears, a missing list shows the error box; the memo is
# read back through the clipboard.
set -euo pipefail
# The window's title is Cyrillic: xdotool matches it only in a UTF-8 locale.
export LC_ALL=C.UTF-8
program=$1
lists=$2
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# Also called inside $(...): the message goes to stderr, and the caller stops on the status.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY

# Starts the program in the folder $1 and focuses its window.
start_program() {
  (cd "$1" && exec env QT_QPA_PLATFORM=xcb "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Римовар$' | head -n 1) ||
    fail "no window in $1"
  xdotool windowfocus --sync "$window"
}

start_program "$lists"

# Copies the memo's whole text (the focus must be in the memo) and prints it. A copy can be lost
# when the X server sees it as older than the marker's ownership, so it is asked for again.
memo_text() {
  printf 'marker' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ "$(xclip -o -selection clipboard 2>/dev/null)" = marker ] && break; sleep 0.1; done
  local text=marker
  for _ in $(seq 5); do
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 20); do
      text=$(xclip -o -selection clipboard 2>/dev/null || true)
      [ "$text" != marker ] && break 2
      sleep 0.1
    done
  done
  [ "$text" != marker ] || fail "nothing was copied from the memo ($1)"
  printf '%s' "$text"
}

sentences() { grep -c '\.$' <<<"$1" || true; }
lines() { grep -c '' <<<"$1" || true; }

# The focus starts on Button1: Enter generates one sentence.
xdotool key Return
xdotool key Tab
one=$(memo_text "after Enter")
[ "$(lines "$one")" -eq 1 ] && [ "$(sentences "$one")" -eq 1 ] || fail "Enter: memo holds '$one'"

# Alt+Г from the memo generates without moving the focus; the older line stays first.
xdotool key alt+Cyrillic_ghe
for _ in $(seq 50); do
  two=$(memo_text "after Alt+Г")
  [ "$(sentences "$two")" -eq 2 ] && break
  sleep 0.1
done
[ "$(sentences "$two")" -eq 2 ] && [ "$(lines "$two")" -eq 2 ] || fail "Alt+Г: memo holds '$two'"
[ "$(head -n 1 <<<"$two")" = "$one" ] || fail "Alt+Г: the first line changed"

# Escape inside the memo does nothing.
xdotool key Escape
[ "$(memo_text "after Escape in the memo")" = "$two" ] || fail "Escape in the memo changed it"

# Tab to Button2 (past the count); Escape there clears, typed text included.
xdotool key Tab Tab Escape shift+Tab shift+Tab
xdotool type z
[ "$(memo_text "after Escape on Button2")" = z ] || fail "Escape on Button2 did not clear the memo"

kill -0 "$program_pid" || fail "the program ended: $(cat "$work/program.log")"
kill "$program_pid"

# Without the lists, Enter shows the error box, titled after the program file; the program lives
# on once the box is closed.
mkdir "$work/empty"
start_program "$work/empty"
xdotool key Return
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^rimovar$' | head -n 1) ||
  fail "no error box titled rimovar"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 100); do xdotool search --onlyvisible --name '^rimovar$' >/dev/null || break; sleep 0.1; done
xdotool search --onlyvisible --name '^rimovar$' >/dev/null && fail "the error box stayed open"
kill -0 "$program_pid" || fail "the program ended after the error box"
echo "e2e passed"
