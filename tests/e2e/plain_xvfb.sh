# Sourced by the terminal's tests: a plain private Xvfb, waited for until it names its display,
# and stopped with the test. Needs work and fail; sets display and xvfb.
command -v Xvfb >/dev/null || fail "missing Xvfb (scripts/deps.sh installs it)"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
deadline=$((SECONDS + 60))
until [ -s "$work/display" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start"
  sleep 0.05
done
display=:$(cat "$work/display")
