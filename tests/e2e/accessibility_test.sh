#!/usr/bin/env bash
# Reads the real program's window through AT-SPI, the interface screen readers use, on a private
# session bus (run it under dbus-run-session): roles and names of the window and its four
# controls, the count's value, and the error box an empty list brings up, with its texts; then
# the count's announcements as its text changes and as the arrow keys step it, and what Generate
# and Clear announce.
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
# The Qt the program was built with: announcements came with Qt 6.8.
qt_version=$3
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "run under dbus-run-session"; exit 1; }
# python3-pyatspi installs into the system's Python.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi (scripts/deps.sh installs it)"; exit 1; }
source "$(dirname "$0")/x11_session.sh"

# The samples, but for a noun list saved with Unix line ends behind a comment: one comment line.
mkdir "$work/lists"
cp "$lists"/*.txt "$work/lists/"
printf ';\xf1\xfa\xf9\xe5\xf1\xf2\xe2\xe8\xf2\xe5\xeb\xed\xe8\n\xea\xed\xe8\xe3\xe0\n' >"$work/lists/sasht.txt"
start_program "$work/lists" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$python" "$(dirname "$0")/accessibility_check.py" window
# Enter on Button1: the error box names the list and the likely cause, and below them the folder
# the program looked in and what to do.
xdotool key Return
"$python" "$(dirname "$0")/accessibility_check.py" alert \
  'Файлът sasht.txt не съдържа нито един запис: редовете му завършват с LF вместо с CR LF.' \
  "Папка: $(realpath "$work/lists")

Запишете файла в кодировка UTF-8 или в Windows-1251 със знаци за край на ред CR LF, както в Windows."
xdotool key Return
# Each change of the count is announced, and a text that keeps it says nothing.
"$python" "$(dirname "$0")/accessibility_check.py" count
# Each arrow key's step is announced once; Tab twice from Button1 reaches the count.
xdotool key Tab Tab
"$python" "$(dirname "$0")/accessibility_check.py" arrows
stop_program
# Generate and Clear say what they did, over the sample lists; the focus starts on Button1.
start_program "$lists" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$python" "$(dirname "$0")/accessibility_check.py" commands "$qt_version"
stop_program
echo "accessibility passed"
