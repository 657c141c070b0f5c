#!/usr/bin/env bash
# The real program as the menu's launcher starts it when the user's list folder cannot be made:
# the window keeps its own title and the reason shows whole, as plain text, in a box over it;
# then the box of a list not found says in Bulgarian what to do. Both read through AT-SPI on a
# private session bus (run it under dbus-run-session), and both copied whole with Ctrl+C.
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "run under dbus-run-session"; exit 1; }
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi (scripts/deps.sh installs it)"; exit 1; }
source "$(dirname "$0")/x11_session.sh"
check() { "$python" "$(dirname "$0")/accessibility_check.py" "$@"; }

mkdir "$work/lists"
cp "$lists"/*.txt "$work/lists/"
# Longer than any title bar, with what would be markup in a folder's name.
reason="Личната ви папка със списъци /home/<b>ivan</b>/$(printf 'ж%.0s' {1..120}) не може да бъде създадена или попълнена."
# start_program finds the window by its own title, "Римовар", alone.
start_program "$work/lists" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 RIMOVAR_MENU_PROBLEM="$reason"
check alert "$reason"

# The box bears the program's name; Ctrl+C copies its text and leaves it open with the focus on
# its button, and closed, it leaves the window.
box_shown() { [ -n "$(xdotool search --onlyvisible --name '^Rimovar$' 2>/dev/null)" ]; }
box=$(find_window Rimovar)
focus "$box"
copied=$(copied_text "the start box" ctrl+c)
[ "$copied" = "$reason" ] || fail "Ctrl+C in the start box copied '$copied'"
box_shown || fail "Ctrl+C closed the start box"
xdotool key Return
wait_for 30 "the box to close" eval '! box_shown'

# Started in a folder without the lists, Generate says what is wrong and what to do.
rm "$work/lists/opred.txt"
focus "$window"
xdotool key Return
details="Файлът не е намерен.
Файл: opred.txt
Папка: $(realpath "$work/lists")

Програмата чете четирите си списъка с думи от папката, в която е стартирана. Стартирайте я в \
папка, в която има файловете opred.txt, skaz.txt, sasht.txt и dopul.txt, или, ако е \
инсталирана, от менюто на работния плот: тогава тя работи с вашата лична папка със списъци."
check alert "File not found." "$details"
# Copied, the box's text is the message and then its paragraphs, one a line.
box=$(find_window Rimovar)
focus "$box"
copied=$(copied_text "the error box" ctrl+c)
[ "$copied" = "File not found."$'\n'"${details//$'\n\n'/$'\n'}" ] ||
  fail "Ctrl+C in the error box copied '$copied'"
xdotool key Return
wait_for 30 "the box to close" eval '! box_shown'
stop_program
echo "start box passed"
