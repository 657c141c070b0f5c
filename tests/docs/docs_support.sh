# Sourced by the documentation tests: the README given as the first argument, a scratch folder,
# a fail that counts failures, so that one run reports every step that is wrong, and a count of
# the cases skipped, which finish reports to CTest.
readme=$(realpath "$1")
docs_tests=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
skipped=0
skip() {
  echo "skipped: $*"
  skipped=$((skipped + 1))
}

# finish MESSAGE: ends the test, failed when a step failed, else skipped (status 77, which CTest
# reports as such) when a case could not be made here, else passed, saying MESSAGE.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  if [ "$skipped" -gt 0 ]; then
    echo "$skipped case(s) skipped; the others passed"
    exit 77
  fi
  echo "$1"
}

# readme_heading README lists|developers: the heading of that section in the README's language.
readme_heading() {
  case $(basename "$1"):$2 in
    README.md:lists) echo '## Writing word lists' ;;
    README.md:developers) echo '## For developers' ;;
    README.bg.md:lists) echo '## Как се пишат списъците с думи' ;;
    README.bg.md:developers) echo '## За разработчиците' ;;
    *) echo "FAIL: no $2 heading known for $1" >&2; return 1 ;;
  esac
}

# list_blocks README DIR: each sh block of the README's list-writing section (up to the next
# top-level heading) into a file of its own, DIR/block1 onwards, in their order.
list_blocks() {
  local heading
  heading=$(readme_heading "$1" lists) || return 1
  mkdir -p "$2"
  awk -v dir="$2" -v heading="$heading" '
    /^## / { in_section = ($0 == heading) }
    in_section && /^```sh$/ { in_block = 1; block = ""; next }
    in_block && /^```$/ { in_block = 0; printf "%s", block > (dir "/block" ++count); next }
    in_block { block = block $0 "\n" }
  ' "$1"
}

# How a run of a command can take place: what drops root's rights for a folder that can't be
# written (root writes anywhere), and what gives a private mount namespace for a full disk.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  command -v setpriv >/dev/null || as_user=(unavailable)
  chmod 755 "$work"
fi
namespace=(unavailable)
for candidate in "unshare -m" "unshare -r -m"; do
  if $candidate true 2>/dev/null; then
    read -r -a namespace <<<"$candidate"
    break
  fi
done

# attempt NAME MODE SETUP COMMAND_FILE: runs the command in a fresh folder with the old list
# sasht.txt, after SETUP, as MODE says: plain; user, as a user who may not write where root may;
# full, on a small tmpfs that SETUP can fill with `fill N`, which leaves N pages free. The results
# are in $work/out (see attempt.sh). Returns 1, skipping it and saying why, when this machine
# can't make the case.
attempt() {
  local name=$1 mode=$2 setup=$3 command=$4 status=0 runner=()
  local run=(bash "$docs_tests/attempt.sh" "$work/run")
  rm -rf "$work/run" "$work/out" && mkdir "$work/run" "$work/out"
  chmod a+r "$command"
  case $mode in
    plain) run+=(no) ;;
    user)
      if [ "${as_user[*]}" = unavailable ]; then
        skip "$name: running as root, and no setpriv to run the command as nobody"
        return 1
      fi
      run+=(no)
      runner=("${as_user[@]}")
      ;;
    full)
      if [ "${namespace[*]}" = unavailable ]; then
        skip "$name: unshare can make no private mount namespace here for a small tmpfs"
        return 1
      fi
      run=("${namespace[@]}" "${run[@]}" yes)
      ;;
  esac
  "${run[@]}" "$setup" "$command" "$work/out" "${runner[@]}" || status=$?
  if [ "$status" -eq 125 ]; then
    skip "$name: no tmpfs can be mounted here: $(cat "$work/out/stderr")"
    return 1
  fi
  [ "$status" -eq 0 ] || fail "$name: the run itself failed with status $status"
}

# The files the last attempt's command left in its folder beside the list and what the setup
# put there.
left_behind() {
  comm -13 <(sort "$work/out/before") <(ls -A "$work/out/after" | sort) | grep -v -x sasht.txt \
    || true
}
