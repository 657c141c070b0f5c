#!/usr/bin/env bash
# Starts the real program on Wayland, in weston's headless compositor: the window is configured
# by the compositor and shown, and SIGTERM closes it and ends the program with status 0. The
# client's own protocol log (WAYLAND_DEBUG) shows each step, in the form of any libwayland.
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

# window_state: prints "shown" once the toplevel titled Римовар has acknowledged the
# compositor's configure and committed a buffer, and "closed" once it has been destroyed.
window_state() {
  awk '
    # libwayland writes an object as interface@id up to 1.22 and as interface#id since, and may put
    # the event queue in braces before the arrow: each line is read in the older form.
    {
      line = $0; $0 = ""
      while (match(line, /[A-Za-z0-9_]#[0-9]/)) {
        $0 = $0 substr(line, 1, RSTART) "@"; line = substr(line, RSTART + 2)
      }
      $0 = $0 line
    }
    # Fills n with the object numbers of the line, in order.
    function ids(line,   count) {
      count = 0
      while (match(line, /@[0-9]+/)) {
        n[++count] = substr(line, RSTART + 1, RLENGTH - 1); line = substr(line, RSTART + RLENGTH)
      }
    }
    /-> xdg_wm_base@[0-9]+\.get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)/ {
      ids($0); surface_of[n[2]] = "wl_surface@" n[3] }
    /-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+\)/ { ids($0); xdg_of[n[2]] = n[1] }
    /-> xdg_toplevel@[0-9]+\.set_title\("Римовар"\)/ {
      ids($0); toplevel = "xdg_toplevel@" n[1]; xdg = "xdg_surface@" xdg_of[n[1]]
      surface = surface_of[xdg_of[n[1]]] }
    toplevel != "" && index($0, "-> " xdg ".ack_configure(") { acked = 1 }
    acked && index($0, "-> " surface ".attach(wl_buffer@") { attached = 1 }
    attached && index($0, "-> " surface ".commit()") { shown = 1 }
    shown && index($0, "-> " toplevel ".destroy()") { closed = 1 }
    END { print closed ? "closed" : shown ? "shown" : "none" }' "$work/program.log"
}
window_is() { [ "$(window_state)" = "$1" ]; }
program_runs() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/program.log")"; }
shown_or_ended() { program_runs && window_is shown; }

wait_for 60 "the window to be shown" shown_or_ended
kill -0 "$weston_pid" || fail "weston ended"

stop_program
window_is closed || fail "the program ended without closing its window"
kill -0 "$weston_pid" || fail "weston ended with the program"
echo "wayland passed"
