#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 600)
# on a copy of its committed corpus; fails on any crash, leak, hang or broken invariant.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
targets=(loader sentence)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/rimovar_fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/build-fuzz/artifacts"
mkdir -p "$artifacts"
# The loader writes a list file per input: in memory that costs a fraction of a disk write.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

# The loader must meet lists longer than the fuzz build's chunks of 512 bytes, with late
# decisions in them: its inputs grow freely (no length control, which holds them near a hundred
# bytes) up to eight chunks.
declare -A options=([loader]="-len_control=0 -max_len=4096" [sentence]="")

# With a core each the targets run side by side, so the stage takes the time of one of them.
parallel=$(( $(nproc) >= ${#targets[@]} ))
pids=()
for target in "${targets[@]}"; do
  cp -r "tests/fuzz/$target/corpus" "$work/$target"
  read -r -a extra <<<"${options[$target]}"
  run=(build-fuzz/tests/fuzz/$target/rimovar_fuzz_$target -max_total_time="$seconds" -timeout=10
       -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "${extra[@]}" "$work/$target")
  if [ "$parallel" -eq 1 ]; then
    "${run[@]}" >"$work/$target.log" 2>&1 &
    pids+=($!)
  else
    "${run[@]}" >"$work/$target.log" 2>&1 && pids+=(0) || pids+=(-1)
  fi
done

failed=0
for index in "${!targets[@]}"; do
  target=${targets[$index]}
  status=0
  if [ "$parallel" -eq 1 ]; then wait "${pids[$index]}" || status=$?; else status=${pids[$index]}; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
  if [ "$status" -ne 0 ]; then
    echo "fuzz $target: FAILED after ${runs:-?} executions"
    tail -n 40 "$work/$target.log"
    failed=1
  else
    largest=0
    for input in "$work/$target"/*; do
      size=$(stat -c %s "$input")
      [ "$size" -le "$largest" ] || largest=$size
    done
    echo "fuzz $target: ${runs:-?} executions in ${seconds}s, largest input $largest bytes, no finding"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: ${#targets[@]} targets ran without a finding"
