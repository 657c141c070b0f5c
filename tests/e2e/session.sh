# Sourced by the end-to-end tests: a scratch folder, the processes started in it ended with the
# test, a way to fail and to wait for a state, and the program's end on SIGTERM.

work=$(mktemp -d -t rimovar-test.XXXXXX)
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

# term_unblocked PID: fails when a thread of PID, or of a process it started that still runs,
# blocks SIGTERM (bit 15 of SigBlk): a blocked signal passes to every program started from
# there, and nothing could stop those with it. A thread or a child that ends meanwhile is skipped.
term_unblocked() {
  local status mask child
  for status in /proc/"$1"/task/*/status; do
    mask=$(awk '$1 == "SigBlk:" { print $2 }' "$status" 2>/dev/null) || continue
    [ -n "$mask" ] || continue
    (((16#$mask & 16#4000) == 0)) ||
      fail "$(cat /proc/"$1"/comm 2>/dev/null) ($1) blocks SIGTERM in ${status%/status}: SigBlk $mask"
  done
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do term_unblocked "$child"; done
}

# stop_program: asks the program (program_pid, its output in program.log) to end, as a session
# does, and sees it end with status 0.
stop_program() {
  kill -0 "$program_pid" 2>/dev/null ||
    fail "the program ended early: $(tail -n 20 "$work/program.log")"
  term_unblocked "$program_pid"
  kill -TERM "$program_pid"
  # A program that takes no notice is stopped after a minute, and the test fails on its status.
  timeout 60 tail --pid="$program_pid" -s 0.05 -f /dev/null || kill -KILL "$program_pid"
  local status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] ||
    fail "the program ended with status $status: $(tail -n 20 "$work/program.log")"
}
