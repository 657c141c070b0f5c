#!/usr/bin/env bash
# Reads the real program's window through AT-SPI, the interface screen readers use, on a private
# session bus (run it under dbus-run-session): roles and names of the window and its four
# controls, and the count's value.
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "run under dbus-run-session"; exit 1; }
# python3-pyatspi installs into the system's Python.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi (scripts/deps.sh installs it)"; exit 1; }
source "$(dirname "$0")/x11_session.sh"

start_program "$lists" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$python" "$(dirname "$0")/accessibility_check.py"
stop_program
echo "accessibility passed"
