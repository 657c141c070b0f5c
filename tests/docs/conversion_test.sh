#!/usr/bin/env bash
# Takes the command that makes a Windows-1251 list from a UTF-8 one out of a README and runs it on
# small lists: one with a byte-order mark, ѝ and Unix line ends and one with CR LF must become
# Windows-1251 with CR LF byte for byte, and leave no other file. Each way it can fail (a misspelt
# input, a character Windows-1251 lacks, a folder that can't be written, a full disk) must fail
# the command, say why and leave the old list byte for byte, with no file behind but those the
# text after the command names. Given the manual page as well, checks that it shows the same
# command and names those files too.
set -euo pipefail
source "$(dirname "$0")/docs_support.sh"

list_blocks "$readme" "$work/blocks"
to_list=$(grep -l -e iconv "$work/blocks"/block* 2>/dev/null || true)
[ -n "$to_list" ] && [ "$(grep -c . <<<"$to_list")" -eq 1 ] \
  || { echo "FAIL: the README should show exactly one iconv command" >&2; exit 1; }
grep -q -- '-t WINDOWS-1251' "$to_list" || fail "the command does not convert to Windows-1251"
# The text from the command to the next heading, which names the files a failure leaves.
# (awk -v would read the backslashes of the command.)
told=$(last=$(tail -n 1 "$to_list") awk '
  found && /^#/ { exit }
  found { print }
  $0 == ENVIRON["last"] { found = 1 }' "$readme")
page=
if [ -n "${2-}" ]; then
  flat() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
  page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$2" 2>/dev/null | flat)
  # The same command, a line break or two aside.
  grep -q -F -- "$(flat <"$to_list")" <<<"$page" || fail "the manual page lacks: $(cat "$to_list")"
  # What the page says besides the command, which names the files itself.
  page=${page/"$(flat <"$to_list")"/}
fi

# One run, in a script of its own so that a private mount namespace can run it: in FOLDER, with
# a tmpfs of 64 KiB mounted on it first when MOUNT is yes, the old list, then SETUP, then the
# command, by the runner given after it (none, or one that drops root's rights). Leaves in OUT
# the status, stderr, the names SETUP left and the folder as the command left it.
cat >"$work/attempt.sh" <<'SCRIPT'
folder=$1 mount=$2 setup=$3 command=$4 out=$5
shift 5
if [ "$mount" = yes ]; then
  mount -t tmpfs -o size=64k,mode=755 rimovar-test "$folder" 2>"$out/stderr" || exit 125
fi
cd "$folder"
printf 'old\r\n' >sasht.txt
# fill N: takes all the room but N pages of 4 KiB, the unit tmpfs counts in.
fill() {
  local page
  for ((page = 0; page < $1; page++)); do head -c 4096 /dev/zero >"room$page"; done
  head -c 1M /dev/zero >filler 2>/dev/null || true
  rm -f room*
}
eval "$setup"
ls -A >"$out/before"
status=0
LC_ALL=C.UTF-8 "$@" sh "$command" 2>"$out/stderr" || status=$?
chmod 755 .
rm -f filler
cp -a . "$out/after"
echo "$status" >"$out/status"
SCRIPT

# How a run can take place: what drops root's rights for a folder that can't be written (root
# writes anywhere), and what gives a private mount namespace for a full disk.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  command -v setpriv >/dev/null || as_user=(unavailable)
  chmod 755 "$work"
  chmod a+r "$to_list"
fi
namespace=(unavailable)
for candidate in "unshare -m" "unshare -r -m"; do
  if $candidate true 2>/dev/null; then
    read -r -a namespace <<<"$candidate"
    break
  fi
done

# attempt NAME MODE SETUP: runs the command in a fresh folder as MODE says (plain, user, full);
# the results are in $work/out. Returns 1, saying why, when this machine can't make the case.
attempt() {
  local name=$1 mode=$2 setup=$3 status=0
  rm -rf "$work/run" "$work/out" && mkdir "$work/run" "$work/out"
  case $mode in
    plain) bash "$work/attempt.sh" "$work/run" no "$setup" "$to_list" "$work/out" || status=$? ;;
    user)
      if [ "${as_user[*]}" = unavailable ]; then
        echo "skipped: $name: running as root, and no setpriv to run the command as nobody"
        return 1
      fi
      bash "$work/attempt.sh" "$work/run" no "$setup" "$to_list" "$work/out" "${as_user[@]}" \
        || status=$?
      ;;
    full)
      if [ "${namespace[*]}" = unavailable ]; then
        echo "skipped: $name: unshare can make no private mount namespace here for a small tmpfs"
        return 1
      fi
      "${namespace[@]}" bash "$work/attempt.sh" "$work/run" yes "$setup" "$to_list" "$work/out" \
        || status=$?
      ;;
  esac
  if [ "$status" -eq 125 ]; then
    echo "skipped: $name: no tmpfs can be mounted here: $(cat "$work/out/stderr")"
    return 1
  fi
  [ "$status" -eq 0 ] || fail "$name: the run itself failed with status $status"
}

expect_bytes() {
  local what=$1 file=$2 expected=$3
  if [ ! -f "$file" ]; then
    fail "$what: $(basename "$file") is gone"
  elif ! cmp -s "$file" <(printf '%b' "$expected"); then
    fail "$what: $(basename "$file") is $(od -An -tx1 "$file" | tr -s ' \n' ' ')"
  fi
}

# The files the command left in the folder beside the list and what the setup put there.
left_behind() {
  comm -13 <(sort "$work/out/before") <(ls -A "$work/out/after" | sort) | grep -v -x sasht.txt || true
}

# "; моите съществителни", "книга", "къщата и", "И", "море" in Windows-1251, each with CR LF.
list='\x3b\x20\xec\xee\xe8\xf2\xe5\x20\xf1\xfa\xf9\xe5\xf1\xf2\xe2\xe8\xf2\xe5\xeb\xed\xe8\r\n'
list+='\xea\xed\xe8\xe3\xe0\r\n\xea\xfa\xf9\xe0\xf2\xe0\x20\xe8\r\n\xc8\r\n\xec\xee\xf0\xe5\r\n'
bom='\xef\xbb\xbf'

# Each row: name, UTF-8 input. Every one must give the same list, and nothing else.
while IFS='|' read -r name input; do
  attempt "$name" plain "printf '%b' '$input' >my-nouns.txt" || continue
  status=$(cat "$work/out/status")
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/out/stderr")"
  expect_bytes "$name" "$work/out/after/sasht.txt" "$list"
  [ -z "$(left_behind)" ] || fail "$name: the command left behind $(left_behind | paste -sd ' ')"
done <<ROWS
bom_y_grave_and_lf|${bom}; моите съществителни\nкнига\nкъщата ѝ\nЍ\nморе\n
without_bom_with_cr_lf|; моите съществителни\r\nкнига\r\nкъщата ѝ\r\nЍ\r\nморе\r\n
ROWS

# Each row: name | how the command runs | the setup in its folder | what stderr tells. The
# command must fail, say why, leave the old list and leave no file the text does not name.
while IFS='|' read -r name mode setup told_why; do
  attempt "$name" "$mode" "$setup" || continue
  status=$(cat "$work/out/status")
  [ "$status" -ne 0 ] || fail "$name: the command succeeded"
  grep -q -F -- "$told_why" "$work/out/stderr" ||
    fail "$name: stderr does not tell '$told_why': $(cat "$work/out/stderr")"
  expect_bytes "$name" "$work/out/after/sasht.txt" 'old\r\n'
  for file in $(left_behind); do
    grep -q -F -- "\`$file\`" <<<"$told" || fail "$name: the README does not name $file, left behind"
    [ -z "${2-}" ] || grep -q -F -- "$file" <<<"$page" ||
      fail "$name: the manual page does not name $file, left behind"
  done
done <<'ROWS'
misspelt_input|plain|printf 'книга\n' >my-nuons.txt|my-nouns.txt
lacking_character|plain|printf 'книга\nѣ\nморе\n' >my-nouns.txt|iconv
folder_not_writable|user|printf 'книга\n' >my-nouns.txt && chmod 555 .|Permission denied
full_disk|full|printf 'книга\n' >my-nouns.txt && fill 0|No space left on device
full_before_iconv|full|printf 'книга\n' >my-nouns.txt && fill 1|No space left on device
ROWS

[ "$failures" -eq 0 ] || exit 1
echo "the README's conversion command does what the README says"
