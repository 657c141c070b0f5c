#!/usr/bin/env bash
# The built program in a terminal under Bulgarian locales made for the test: the help, the
# messages and the sentences in the locale's character set, UTF-8 or Windows-1251, and the
# system's reason for a failed write in Bulgarian, as the C library gives it. Skips, with status
# 77, where the locales cannot be made or the C library has no Bulgarian words.
set -euo pipefail
program=$(realpath "$1")
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "skipped: $*"; exit 77; }
export LC_ALL=C.UTF-8

# The locales, in a folder of the test's own: nothing of the system's is changed.
command -v localedef >/dev/null || skip "no localedef (Debian's package locales)"
mkdir "$work/locales"
for pair in bg_BG.UTF-8:UTF-8 bg_BG:CP1251; do
  localedef -i bg_BG -f "${pair#*:}" "$work/locales/${pair%%:*}" 2>"$work/localedef" ||
    skip "localedef cannot make ${pair%%:*}: $(cat "$work/localedef")"
done

# run LOCALE ARGUMENT...: the program in the test's folder of lists under LOCALE, as LANG.
mkdir "$work/one"
printf '\xe4\xee\xe1\xfa\xf0.\r\n' >"$work/one/opred.txt"      # добър.
printf '\xe2\xe8\xe6\xe4\xe0\r\n' >"$work/one/skaz.txt"         # вижда
printf '\xea\xed\xe8\xe3\xe0\r\n' >"$work/one/sasht.txt"        # книга
printf '\xe2 \xe3\xee\xf0\xe0\xf2\xe0\r\n' >"$work/one/dopul.txt"  # в гората
one_sentences=$'Добрата книга вижда добрата книга.\nДобрата книга вижда в гората.'
mkdir -m 700 "$work/runtime" "$work/empty"
run() {
  local locale=$1
  shift
  set +e
  (cd "${folder:-$work/one}" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE \
    -u LC_ALL -u LC_MESSAGES -u LC_CTYPE LANG="$locale" LOCPATH="$work/locales" \
    XDG_RUNTIME_DIR="$work/runtime" "$@" >"$work/out" 2>"$work/err")
  status=$?
  set -e
}
# The system's words for an error number under LOCALE, in UTF-8.
system_words() {
  env -u LANGUAGE -u LC_ALL LANG="$1" LOCPATH="$work/locales" PYTHONIOENCODING=utf-8 python3 -c '
import locale, os, sys
locale.setlocale(locale.LC_ALL, "")
print(os.strerror(int(sys.argv[1])))' "$2"
}
# A file's text in UTF-8, from the character set given.
text_of() { iconv -f "$1" -t UTF-8 "$2" || fail "$row: $(basename "$2") is not $1"; }
expect_status() { [ "$status" -eq "$1" ] || fail "$row: status $status, not $1: $(cat "$work/err")"; }

# In Windows-1251 the program's own text is no UTF-8 at all: each row checks both.
# name | locale, and its set | status | the file | a line it holds | arguments
while IFS='|' read -r row locale charset code file line args; do
  [ -n "$row" ] || continue
  # Typed in the locale's set, as a terminal of that set sends them.
  read -ra arguments <<<"$args"
  for index in "${!arguments[@]}"; do
    arguments[index]=$(printf '%s' "${arguments[index]}" | iconv -f UTF-8 -t "$charset")
  done
  folder=
  [ "$row" != no_lists_cp1251 ] || folder=$work/empty
  run "$locale" "$program" "${arguments[@]}"
  expect_status "$code"
  text_of "$charset" "$work/$file" | grep -qxF -- "$line" ||
    fail "$row: no line '$line' in $(text_of "$charset" "$work/$file")"
  if [ "$charset" = CP1251 ] && iconv -f UTF-8 -t UTF-8 "$work/$file" >/dev/null 2>&1; then
    fail "$row: the $file is UTF-8"
  fi
done <<'ROWS'
help_utf8|bg_BG.UTF-8|UTF-8|0|out|Употреба: rimovar [--print N]|--help
help_cp1251|bg_BG|CP1251|0|out|Употреба: rimovar [--print N]|--help
unknown_option_cp1251|bg_BG|CP1251|2|err|rimovar: непозната опция „--списък“; опциите изрежда rimovar --help|--списък
bad_count_cp1251|bg_BG|CP1251|2|err|rimovar: броят „пет“ не е число от 1 до 1000000|--print пет
no_lists_cp1251|bg_BG|CP1251|1|err|Файлът не е намерен.|--print 3
ROWS

folder=

# Every sentence in Windows-1251, one a line ending in LF.
row=sentences_cp1251
run bg_BG "$program" --print 20
expect_status 0
[ "$(wc -l <"$work/out")" -eq 20 ] || fail "$row: $(wc -l <"$work/out") lines"
! grep -q $'\r' "$work/out" || fail "$row: a CR in the output"
unexpected=$(text_of CP1251 "$work/out" | grep -vxF -- "$one_sentences" || true)
[ -z "$unexpected" ] || fail "$row: unexpected sentence: $unexpected"

# The reason of a failed write, as the C library words it in Bulgarian, in the locale's set.
english=$(system_words C 28)
bulgarian=$(system_words bg_BG.UTF-8 28)
[ "$bulgarian" != "$english" ] || skip "the C library has no Bulgarian words for its errors"
for pair in bg_BG.UTF-8:UTF-8 bg_BG:CP1251; do
  row="write_error_${pair#*:}"
  run "${pair%%:*}" sh -c 'exec "$@" >/dev/full' sh "$program" --version
  expect_status 1
  text_of "${pair#*:}" "$work/err" | grep -qF -- "версията не може да бъде записана" ||
    fail "$row: $(text_of "${pair#*:}" "$work/err")"
  text_of "${pair#*:}" "$work/err" | grep -qF -- "($bulgarian)" ||
    fail "$row: the reason is not '$bulgarian': $(text_of "${pair#*:}" "$work/err")"
done
echo "the terminal speaks the locale's language in the locale's character set"
