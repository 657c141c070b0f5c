# Sourced by the X11 end-to-end tests: a private Xvfb with a Bulgarian and a US keyboard group,
# the program started in it and stopped again, every step waited for as a state.
# The window's title is Cyrillic: xdotool matches it only in a UTF-8 locale.
export LC_ALL=C.UTF-8
for tool in Xvfb xdotool xclip xprop xkbcomp; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The keyboard is a Bulgarian user's: the system's own Bulgarian XKB layout in the first group and
# the US one in the second. Cyrillic letters, Alt+Г among them, need no group switch; for Latin
# letters xdotool locks the second group around each key. Nothing changes the keyboard map under
# the program's feet, and no shortcut is matched against a group that was already switched back.
# The server takes its groups from its rules at start-up: this Xvfb ignores a keymap loaded later
# (setxkbmap reports success and nothing changes).
mkdir "$work/xkb" "$work/xkb/rules"
for part in keycodes types compat geometry symbols; do ln -s "/usr/share/X11/xkb/$part" "$work/xkb/$part"; done
cat >"$work/xkb/rules/evdev" <<'RULES'
! model = keycodes
  * = evdev+aliases(qwerty)
! model = geometry
  * = pc(pc105)
! model = symbols
  * = pc+bg+us:2+inet(evdev)
! model = types
  * = complete
! model = compat
  * = complete
RULES

# A test may ask for another screen size by setting x11_screen first. The server is not reset when
# its last client leaves, so what a tool sets on the root window (xrdb's resources) stays.
Xvfb -displayfd 3 -screen 0 "${x11_screen:-1024x768x24}" -nolisten tcp -noreset -xkbdir "$work/xkb" 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_for 30 "Xvfb to start" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY
keymap=$(xkbcomp -w 0 -xkb "$DISPLAY" - 2>/dev/null) || fail "cannot read the keymap"
grep -q Cyrillic_ghe <<<"$keymap" || fail "no Bulgarian group in the keymap"

focused_window() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# focus WINDOW: gives WINDOW the keyboard and sees that it has it.
focus() {
  local deadline=$((SECONDS + 30))
  until focused_window "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "window $1 never got the focus"
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.05
  done
}

# copied_text WHAT KEY...: presses the keys, which copy, and prints what they put on the
# clipboard. A copy can be lost when the X server sees it as older than the marker's ownership,
# so the keys are pressed again.
copied_text() {
  local what=$1
  shift
  printf 'marker' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  pids+=($!)
  wait_for 30 "the clipboard marker ($what)" clipboard_is marker
  local text=marker attempt
  for attempt in $(seq 10); do
    xdotool key "$@"
    local deadline=$((SECONDS + 3))
    while [ "$SECONDS" -lt "$deadline" ]; do
      text=$(xclip -o -selection clipboard 2>/dev/null || true)
      [ "$text" != marker ] && break 2
      sleep 0.05
    done
  done
  [ "$text" != marker ] || fail "nothing was copied ($what)"
  printf '%s' "$text"
}
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

# find_window TITLE: prints the id of the one visible window titled TITLE, once it is mapped.
find_window() {
  local found
  found=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$") || fail "no window titled $1"
  [ "$(grep -c '' <<<"$found")" -eq 1 ] || fail "more than one window titled $1"
  printf '%s' "$found"
}

# start_program FOLDER [ENV=VALUE...]: starts the program in FOLDER; sets program_pid and window
# to the running program and its mapped, focused window.
start_program() {
  local folder=$1
  shift
  (cd "$folder" && exec env QT_QPA_PLATFORM=xcb "$@" "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=$(find_window 'Римовар')
  focus "$window"
}

# start_window_manager: starts openbox on the display, with its stock settings, and waits until it
# manages the screen (it names itself on the root window).
start_window_manager() {
  command -v openbox >/dev/null || fail "missing openbox (scripts/deps.sh installs it)"
  mkdir -p "$work/config"
  XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 30 "openbox to manage the screen" window_manager_running
}
# Read whole: grep -q would stop xprop early, which pipefail counts as a failure.
window_manager_running() { grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)"; }
