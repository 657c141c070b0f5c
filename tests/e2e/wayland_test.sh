#!/usr/bin/env bash
# Starts the real program on Wayland, in weston's headless compositor: the window is configured
# by the compositor and shown, and SIGTERM closes it and ends the program with status 0. The
# client's own protocol log (WAYLAND_DEBUG) shows the window's first frame.
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
command -v weston >/dev/null || { echo "missing weston (scripts/deps.sh installs it)"; exit 1; }

source "$(dirname "$0")/session.sh"
failure_details() { [ -f "$work/weston.log" ] && tail -n 20 "$work/weston.log"; }

# The compositor's socket lives in a private runtime folder, which Wayland wants readable by
# its owner alone.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
weston --backend=headless-backend.so --socket=rimovar --idle-time=0 --log="$work/weston.log" \
  >/dev/null 2>&1 &
weston_pid=$!
pids+=("$weston_pid")
wait_for 60 "weston to listen" test -S "$XDG_RUNTIME_DIR/rimovar"

(cd "$lists" && exec env WAYLAND_DISPLAY=rimovar QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$program") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# window_shown: succeeds once the program has committed a buffer to its toplevel's surface, which
# Wayland allows only after the compositor's first configure has been acknowledged. It is the one
# fact read from the log, and it catches a window that is created but never shown. An object is
# written interface@id up to libwayland 1.22 and interface#id since; a line may start with the
# event queue's name.
window_shown() {
  awk '
    # The number of the first object "NAME@id" or "NAME#id" in the line.
    function id(line, name) {
      if (!match(line, name "[@#][0-9]+")) return ""
      return substr(line, RSTART + length(name) + 1, RLENGTH - length(name) - 1)
    }
    /-> xdg_wm_base[@#][0-9]+\.get_xdg_surface\(/ {
      surface_of[id($0, "new id xdg_surface")] = id($0, ", wl_surface") }
    /-> xdg_surface[@#][0-9]+\.get_toplevel\(/ { surface = surface_of[id($0, "xdg_surface")] }
    surface != "" && $0 ~ "-> wl_surface[@#]" surface "\\.attach\\(wl_buffer" { attached = 1 }
    attached && $0 ~ "-> wl_surface[@#]" surface "\\.commit\\(\\)" { shown = 1 }
    END { exit !shown }' "$work/program.log"
}
program_runs() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/program.log")"; }
shown_or_ended() { program_runs && window_shown; }

wait_for 60 "the window to be shown" shown_or_ended
kill -0 "$weston_pid" || fail "weston ended"

# The window closes with the program, which the compositor outlives.
stop_program
kill -0 "$weston_pid" || fail "weston ended with the program"
echo "wayland passed"
