#!/usr/bin/env bash
# Drives the real program under Xvfb: Enter generates, Alt+Г generates from the memo, Alt with a
# Latin letter of no button types nothing there, Escape in the memo does nothing, Escape on a
# button clears and Ctrl+Z brings the text back, also after a second Escape, a missing list shows
# the error box, and SIGTERM ends the program also while the box is open; the memo is read back
# through the clipboard.
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
source "$(dirname "$0")/x11_session.sh"

start_program "$lists"

# Copies the memo's whole text (the focus must be in the memo) and prints it.
memo_text() { copied_text "from the memo, $1" ctrl+a ctrl+c; }

sentences() { grep -c '\.$' <<<"$1" || true; }
lines() { grep -c '' <<<"$1" || true; }

# memo_settles WHAT SENTENCES: waits until the memo holds SENTENCES sentences, each on its own
# line, and leaves its text in memo.
memo_settles() {
  local deadline=$((SECONDS + 30))
  while :; do
    memo=$(memo_text "$1")
    [ "$(sentences "$memo")" -eq "$2" ] && [ "$(lines "$memo")" -eq "$2" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: memo holds '$memo'"
  done
}

# The focus starts on Button1: Enter generates one sentence.
xdotool key Return
xdotool key Tab
memo_settles "after Enter" 1
one=$memo

# Alt+Г from the memo generates without moving the focus; the older line stays first. The press
# may act a little later, so the memo is read until it holds the second sentence.
xdotool key alt+Cyrillic_ghe
memo_settles "after Alt+Г" 2
two=$memo
[ "$(head -n 1 <<<"$two")" = "$one" ] || fail "Alt+Г: the first line changed"

# Escape inside the memo does nothing.
xdotool key Escape
[ "$(memo_text "after Escape in the memo")" = "$two" ] || fail "Escape in the memo changed it"

# A Cyrillic letter typed into the memo comes through the Bulgarian group.
xdotool key ctrl+End Cyrillic_be
typed=$(memo_text "after typing б")
[ "$(head -n 2 <<<"$typed")" = "$two" ] && [ "$(tail -n 1 <<<"$typed")" = б ] ||
  fail "typing б in the memo gave '$typed'"

# Alt with Latin letters and a digit that no button carries, from the US group, types nothing;
# the copy that reads the memo comes after them. (H and R share their keys with Г and И.)
xdotool key alt+u alt+q alt+1
[ "$(memo_text "after Alt+U, Alt+Q, Alt+1")" = "$typed" ] ||
  fail "Alt with a letter of no button typed into the memo: $(memo_text again)"

# Tab to Button2 (past the count); Escape there clears, typed text included. Back in the memo,
# Ctrl+Z takes back what was typed since and then the Clear, which brings all of the text back.
xdotool key Tab Tab Escape shift+Tab shift+Tab
xdotool type z
[ "$(memo_text "after Escape on Button2")" = z ] || fail "Escape on Button2 did not clear the memo"
xdotool key ctrl+z ctrl+z
[ "$(memo_text "after undoing the Clear")" = "$typed" ] || fail "Ctrl+Z did not bring the text back"

stop_program

# Escape pressed twice on a button: the second Clear finds the memo empty and leaves the first
# one's undo standing, so Ctrl+Z in the memo brings back both sentences.
start_program "$lists"
xdotool key Return Return Escape Escape Tab ctrl+z
memo_settles "after Enter, Enter, Escape, Escape, Tab, Ctrl+Z" 2
stop_program

# Without the lists, Enter shows the error box, titled after the program file; the program lives
# on once the box is closed, and shows it again. SIGTERM with the box open ends it all the same.
mkdir "$work/empty"
start_program "$work/empty"
xdotool key Return
box=$(find_window rimovar)
focus "$box"
xdotool key Return
no_box() { ! xdotool search --onlyvisible --name '^rimovar$' >/dev/null; }
wait_for 30 "the error box to close" no_box
focus "$window"
xdotool key Return
find_window rimovar >/dev/null
stop_program
echo "e2e passed"
