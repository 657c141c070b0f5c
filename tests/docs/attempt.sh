#!/usr/bin/env bash
# One run of a guide's command, for the documentation tests, in a script of its own so that a
# private mount namespace can run it. Usage: attempt.sh FOLDER MOUNT SETUP COMMAND OUT [RUNNER...]
# In FOLDER, with a tmpfs of 64 KiB mounted on it first when MOUNT is yes, writes the old list
# sasht.txt, runs SETUP, then the command file COMMAND through sh, by RUNNER (none, or one that
# drops root's rights). Leaves in OUT the status, stderr, the names SETUP left (before), the
# folder as SETUP left it (setup) and as the command left it (after). Exits 125 when the tmpfs can't be mounted.
folder=$1 mount=$2 setup=$3 command=$4 out=$5
shift 5
if [ "$mount" = yes ]; then
  mount -t tmpfs -o size=64k,mode=755 rimovar-test "$folder" 2>"$out/stderr" || exit 125
fi
cd "$folder" || exit 1
printf 'old\r\n' >sasht.txt
# fill N: takes all the room but N pages of 4 KiB, the unit tmpfs counts in.
fill() {
  local page
  for ((page = 0; page < $1; page++)); do head -c 4096 /dev/zero >"room$page"; done
  head -c 1M /dev/zero >filler 2>/dev/null || true
  rm -f room*
}
eval "$setup" || exit 1
ls -A >"$out/before"
cp -a . "$out/setup"
status=0
LC_ALL=C.UTF-8 "$@" sh "$command" </dev/null 2>"$out/stderr" || status=$?
chmod 755 .
rm -f filler
cp -a . "$out/after"
echo "$status" >"$out/status"
