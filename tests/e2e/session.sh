# Sourced by the end-to-end tests: a scratch folder, the processes started in it ended with the
# test, and a way to fail and to wait for a state.

work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# Also called inside $(...): the message goes to stderr, and the caller stops on the status. A
# test that has more to show defines failure_details.
fail() {
  echo "FAIL: $*" >&2
  if declare -F failure_details >/dev/null; then failure_details >&2; fi
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails after SECONDS.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${seconds}s for $what"
    sleep 0.05
  done
}
