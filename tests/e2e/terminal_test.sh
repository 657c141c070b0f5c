#!/usr/bin/env bash
# The built program in a terminal, with no display: --help, --version, the print mode, its seeds
# and its failures, the options it refuses, and a start that finds no display to open its window
# on; then, with a private Xvfb, starts that fail otherwise and pass on Qt's words. Then the
# menu's launcher, printing from the user's own list folder and passing on --help and --version.
set -euo pipefail
program=$(realpath "$1")
lists=$(realpath "$2")
version=$3
launcher_source=$(realpath "$4")
utf8_copies=$(realpath "$5")
write_nothing=$(realpath "$6")
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The test's own tools read UTF-8; the program gets its locale from each row.
export LC_ALL=C.UTF-8

# Every run is without a display and in the C locale unless a row says otherwise. Its runtime
# folder is an empty one of its own, where Wayland's default socket is not.
mkdir -m 700 "$work/runtime"
run() {
  local folder=$1
  shift
  set +e
  (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C XDG_RUNTIME_DIR="$work/runtime" "$@" \
    >"$work/out" 2>"$work/err")
  status=$?
  set -e
}
lines_of() { wc -l <"$1"; }
expect_status() { [ "$status" -eq "$1" ] || fail "$row: status $status, not $1; stderr: $(cat "$work/err")"; }
expect_quiet() { [ ! -s "$work/$1" ] || fail "$row: std$1 not empty: $(head -c 300 "$work/$1")"; }
# One line on standard error that names Text.
expect_one_line_naming() {
  [ "$(lines_of "$work/err")" -eq 1 ] || fail "$row: not one line on stderr: $(cat "$work/err")"
  grep -qF -- "$1" "$work/err" || fail "$row: stderr does not name '$1': $(cat "$work/err")"
}

# Lists of one entry each: every sentence is one of two, whichever the draws are.
mkdir "$work/one" "$work/one_utf8" "$work/marks" "$work/empty_dir" "$work/empty_list"
printf '\xe4\xee\xe1\xfa\xf0.\r\n' >"$work/one/opred.txt"      # добър., its ъ fleeting
printf '\xe2\xe8\xe6\xe4\xe0\r\n' >"$work/one/skaz.txt"         # вижда
printf '\xea\xed\xe8\xe3\xe0\r\n' >"$work/one/sasht.txt"        # книга
printf '\xe2 \xe3\xee\xf0\xe0\xf2\xe0\r\n' >"$work/one/dopul.txt"  # в гората
one_sentences=$'Добрата книга вижда добрата книга.\nДобрата книга вижда в гората.'
for list in opred skaz sasht dopul; do
  iconv -f WINDOWS-1251 -t UTF-8 "$work/one/$list.txt" | tr -d '\r' >"$work/one_utf8/$list.txt"
done
# A predicate with a lone LF and a control character inside it, shown as the window's marks.
cp "$work/one"/*.txt "$work/marks/"
printf '\xe2\xe8\n\xe6\x01\xe4\xe0\r\n' >"$work/marks/skaz.txt"
marks_sentences=$'Добрата книга ви\u21b5ж\ufffdда добрата книга.\nДобрата книга ви\u21b5ж\ufffdда в гората.'
cp "$lists"/*.txt "$work/empty_list/"
printf ';\r\n' >"$work/empty_list/sasht.txt"

# Sentences written are each one of the expected ones, in UTF-8 with LF line ends.
expect_sentences() {
  local count=$1 expected=$2
  [ "$(lines_of "$work/out")" -eq "$count" ] || fail "$row: $(lines_of "$work/out") lines, not $count"
  iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null || fail "$row: output not UTF-8"
  ! grep -q $'\r' "$work/out" || fail "$row: a CR in the output"
  local unexpected
  unexpected=$(grep -vxF -- "$expected" "$work/out" || true)
  [ -z "$unexpected" ] || fail "$row: unexpected sentence: $unexpected"
}

# name | folder | count | expected sentences | arguments
while IFS='|' read -r row folder count expected args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "$work/$folder" "$program" "${arguments[@]}"
  expect_status 0
  expect_quiet err
  expect_sentences "$count" "${!expected}"
done <<'ROWS'
print_long|one|5|one_sentences|--print 5
print_short|one|3|one_sentences|-p 3
print_with_equals|one|2|one_sentences|--print=2
print_the_last_count_given|one|4|one_sentences|--print 9 -p 4
print_from_utf8_lists|one_utf8|20|one_sentences|--print 20
print_control_marks|marks|20|marks_sentences|--print 20
print_the_most|one|1000000|one_sentences|--print 1000000
print_leading_zeros|one|2|one_sentences|--print 000000002
ROWS

# Print mode loads no Qt plugin and reads no font: Qt and fontconfig would say so on stderr.
row=print_starts_nothing_of_the_gui
run "$work/one" env QT_DEBUG_PLUGINS=1 FC_DEBUG=1 QT_QPA_PLATFORM=offscreen "$program" --print 3
expect_status 0
expect_quiet err
expect_sentences 3 "$one_sentences"

# The sample lists: sentences of four words or more, each with its capital and its full stop.
row=print_samples
run "$lists" "$program" --print 100
expect_status 0
expect_quiet err
[ "$(grep -cE '^[[:upper:]].* .* .* .*\.$' "$work/out")" -eq 100 ] || fail "$row: $(head -3 "$work/out")"

# A seed repeats its sentences: the same lists, count and seed give the same bytes, in each of
# the option's forms and places, and from the lists' UTF-8 copies too; a smaller count gives the
# first of them, another seed others. Each row's output is kept under its name.
# name | folder | arguments
while IFS='|' read -r row folder args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "${!folder}" "$program" "${arguments[@]}"
  expect_status 0
  expect_quiet err
  cp "$work/out" "$work/seeded.$row"
done <<'ROWS'
seed|lists|--print 200 --seed 42
seed_again|lists|--print 200 --seed 42
seed_before_print|lists|--seed 42 --print 200
seed_with_equals|lists|-p 200 --seed=42
seed_leading_zeros|lists|--print 200 --seed 00042
seed_utf8_lists|utf8_copies|--print 200 --seed 42
seed_fewer|lists|--print 50 --seed 42
seed_other|lists|--print 200 --seed 43
seed_zero|lists|--print 200 --seed 0
seed_the_most|lists|--print 200 --seed 18446744073709551615
ROWS
seeded() { echo "$work/seeded.$1"; }
row=seed
[ "$(lines_of "$(seeded seed)")" -eq 200 ] || fail "$row: $(lines_of "$(seeded seed)") lines, not 200"
for alike in seed_again seed_before_print seed_with_equals seed_leading_zeros seed_utf8_lists; do
  cmp -s "$(seeded seed)" "$(seeded $alike)" || fail "$alike: not the sentences of the same seed"
done
head -n 50 "$(seeded seed)" | cmp -s - "$(seeded seed_fewer)" ||
  fail "seed_fewer: not the first 50 sentences of the same seed"
for pair in seed:seed_other seed:seed_zero seed:seed_the_most seed_zero:seed_the_most; do
  ! cmp -s "$(seeded "${pair%%:*}")" "$(seeded "${pair#*:}")" || fail "$pair: the same sentences"
done

# Runs started together draw sentences of their own: six of a thousand sentences each at once,
# which the clock's millisecond gave the same sentences now and then.
row=runs_started_together_differ
pids=()
for run in 1 2 3 4 5 6; do
  (cd "$lists" && exec "$program" --print 1000 >"$work/together.$run" 2>"$work/together_err.$run") &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || fail "$row: a run failed: $(cat "$work"/together_err.*)"; done
for run in 1 2 3 4 5 6; do
  [ "$(lines_of "$work/together.$run")" -eq 1000 ] || fail "$row: run $run wrote no 1000 lines"
done
[ "$(md5sum "$work"/together.? | cut -d' ' -f1 | sort -u | wc -l)" -eq 6 ] ||
  fail "$row: runs with the same sentences: $(md5sum "$work"/together.?)"

# name | status | text stderr names | arguments
while IFS='|' read -r row code named args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "$work/one" "$program" "${arguments[@]}"
  expect_status "$code"
  expect_quiet out
  expect_one_line_naming "$named"
done <<'ROWS'
count_zero|2|'0'|--print 0
count_above_the_most|2|'1000001'|--print 1000001
count_far_above|2|'99999999999'|--print 99999999999
count_negative|2|'-5'|-p -5
count_not_a_number|2|'abc'|--print abc
count_with_a_sign|2|'+5'|--print +5
count_empty|2|''|--print=
count_missing|2|--print|--print
count_missing_short|2|-p|-p
seed_not_a_number|2|'abc'|--print 3 --seed abc
seed_negative|2|'-1'|--print 3 --seed -1
seed_past_the_most|2|'18446744073709551616'|--print 3 --seed 18446744073709551616
seed_far_past_the_most|2|'99999999999999999999999'|--print 3 --seed=99999999999999999999999
seed_with_a_sign|2|'+5'|--print 3 --seed +5
seed_with_a_fraction|2|'1.5'|--print 3 --seed 1.5
seed_in_hexadecimal|2|'0x10'|--print 3 --seed 0x10
seed_empty|2|''|--print 3 --seed=
seed_missing|2|--seed|--print 3 --seed
seed_without_print|2|--print N|--seed 5
seed_with_a_bad_count|2|'0'|--seed 5 --print 0
unknown_long|2|'--bogus'|--bogus
unknown_short|2|'-x'|-x
unknown_beside_print|2|'--printx'|--printx 3
misspelt_qt_option|2|'-stlye'|-stlye fusion
an_argument|2|'lists.txt'|lists.txt
unknown_before_help|2|'--bogus'|--bogus --help
value_missing_style|2|'-style' needs a value|-style
value_missing_platform|2|'-platform' needs a value|-platform
value_missing_two_dashes|2|'--platformtheme' needs a value|--platformtheme
value_missing_after_equals|2|'-style=' needs a value|-style=
value_missing_x11|2|'-display' needs a value|-display
value_missing_before_print|2|'-qwindowtitle' needs a value|--print 3 -qwindowtitle
equals_not_taken|2|'-platform=offscreen': Qt takes the value of -platform as the next|-platform=offscreen
equals_not_taken_x11|2|'--geometry=1x1': Qt takes the value of --geometry as the next|--geometry=1x1
equals_without_value|2|unknown option '-reverse=1'|-reverse=1
qt4_sync|2|unknown option '-sync'|-sync
qt_option_in_print|2|'-style' is one of Qt's options for the window|-style fusion --print 2
qt_option_after_print|2|'--reverse' is one of Qt's options for the window|-p 2 --reverse
no_display|1|--print N|
no_display_with_qt_options|1|--print N|-style fusion
ROWS

# What Qt leaves of the command line is refused once Qt has taken its own options, before the
# window shows: an option of X11 on another platform. A window that opened all the same is
# ended by the bound, as status 124.
row=left_after_qt_options
run "$work/one" timeout 60 "$program" -platform offscreen -style fusion -geometry 100x100
expect_status 2
expect_one_line_naming "'-geometry' is an option of Qt's X11 platform"
expect_one_line_naming "platform offscreen"

# What Qt warns of on its way in (here a style it lacks) is not said beside the refusal.
row=left_after_a_qt_warning
run "$work/one" timeout 60 "$program" -platform offscreen -style nosuchstyle --nograb
expect_status 2
expect_one_line_naming "'--nograb' is an option of Qt's X11 platform"

# Servers that cannot be reached: one line on what to do, no abort.
for display in DISPLAY=:97 DISPLAY=127.0.0.1:97 "WAYLAND_DISPLAY=nosuch QT_QPA_PLATFORM=wayland"; do
  row="unreachable $display"
  read -ra assignments <<<"$display"
  run "$work/one" env "${assignments[@]}" "$program"
  expect_status 1
  expect_one_line_naming "--print N"
done

# From here on some rows have a display: a private Xvfb.
source "$(dirname "${BASH_SOURCE[0]}")/plain_xvfb.sh"

# The program as a broken install has it, whose Qt finds no platform plugin: a copy beside a
# qt.conf that puts Qt's plugins where there are none.
mkdir "$work/broken"
cp "$program" "$work/broken/rimovar"
printf '[Paths]\nPlugins=%s\n' "$work/no-plugins" >"$work/broken/qt.conf"

# Starts with no display server to reach of those asked for say so in one line, and what to do.
# name | environment | arguments
while IFS='|' read -r row environment args; do
  [ -n "$row" ] || continue
  read -ra assignments <<<"$environment"
  read -ra arguments <<<"$args"
  run "$work/one" env "${assignments[@]}" "${arguments[@]}"
  expect_status 1
  expect_one_line_naming "--print N"
done <<ROWS
xcb_asked_for|LANG=C|$program -platform xcb
another_x_server_named|DISPLAY=$display|$program -display :97
wayland_asked_for|DISPLAY=$display QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nosuch|$program
wayland_then_xcb|DISPLAY=:97 WAYLAND_DISPLAY=nosuch|$program -platform wayland;xcb
broken_install_without_display|LANG=C|$work/broken/rimovar
ROWS

# Any other start that fails passes on Qt's own words, which name the platform and the plugins
# there are, and Qt ends the program as it ends it, by a signal: a platform that is not there,
# with a display or without, and a broken install with a display.
# name | environment | arguments | a name Qt's words say
while IFS='|' read -r row environment args named; do
  [ -n "$row" ] || continue
  read -ra assignments <<<"$environment"
  read -ra arguments <<<"$args"
  run "$work/one" env "${assignments[@]}" "${arguments[@]}"
  [ "$status" -gt 128 ] || fail "$row: status $status, not Qt's abort; stderr: $(cat "$work/err")"
  ! grep -qF -- "--print N" "$work/err" || fail "$row: said there is no display: $(cat "$work/err")"
  grep -qF -- "$named" "$work/err" || fail "$row: Qt's words do not name $named: $(cat "$work/err")"
done <<ROWS
no_such_platform|DISPLAY=$display|$program -platform nosuchplatform|nosuchplatform
no_such_platform_plugins_named|DISPLAY=$display|$program -platform nosuchplatform|offscreen
no_such_platform_without_display|LANG=C|$program -platform nosuchplatform|nosuchplatform
no_such_platform_from_environment|QT_QPA_PLATFORM=nosuchplatform|$program|nosuchplatform
broken_install|DISPLAY=$display|$work/broken/rimovar|xcb
ROWS

# The locale's language: Bulgarian under a bg locale, English otherwise.
# name | locale | status | first line of the output | arguments
while IFS='|' read -r row locale code first args; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "$work/one" env "$locale" "$program" "${arguments[@]}"
  expect_status "$code"
  shown="$work/out"
  [ "$code" -eq 0 ] || shown="$work/err"
  [ "$(head -n 1 "$shown")" = "$first" ] || fail "$row: first line $(head -n 1 "$shown")"
done <<ROWS
help|LANG=C|0|Usage: rimovar [--print N]|--help
help_short|LANG=en_US.UTF-8|0|Usage: rimovar [--print N]|-h
help_bulgarian|LANG=bg_BG.UTF-8|0|Употреба: rimovar [--print N]|--help
help_bulgarian_messages|LC_MESSAGES=bg_BG.UTF-8|0|Употреба: rimovar [--print N]|-h
help_over_print|LANG=C|0|Usage: rimovar [--print N]|--print 3 --help
version|LANG=C|0|rimovar $version|--version
version_bulgarian|LANG=bg_BG.UTF-8|0|rimovar $version|--version
no_display_bulgarian|LANG=bg_BG.UTF-8|1|rimovar: няма дисплей, на който да се отвори прозорецът (DISPLAY и WAYLAND_DISPLAY не са зададени или сочат недостъпен сървър); стартирайте я от работния плот или използвайте rimovar --print N в терминал|
seed_without_print_bulgarian|LANG=bg_BG.UTF-8|2|rimovar: --seed се задава само заедно с --print N; прозорецът съставя всеки път нови изречения|--seed 5
bad_seed_bulgarian|LANG=bg_BG.UTF-8|2|rimovar: началното число „-1“ не е число от 0 до 18446744073709551615|-p 3 --seed -1
unknown_bulgarian|LANG=bg_BG.UTF-8|2|rimovar: непозната опция „--bogus“; опциите изрежда rimovar --help|--bogus
ROWS

# A list that fails: the box's whole text on standard error, nothing on standard output.
# name | folder | the message line | a line of the details
while IFS='|' read -r row folder message detail; do
  [ -n "$row" ] || continue
  run "$work/$folder" "$program" --print 3
  expect_status 1
  expect_quiet out
  [ "$(head -n 1 "$work/err")" = "$message" ] || fail "$row: message $(head -n 1 "$work/err")"
  [ -z "$detail" ] || grep -qxF -- "$detail" "$work/err" || fail "$row: no line '$detail' in $(cat "$work/err")"
  grep -qxF -- "Папка: $work/$folder" "$work/err" || fail "$row: the folder not named: $(cat "$work/err")"
done <<'ROWS'
no_lists|empty_dir|File not found.|Файл: opred.txt
empty_list|empty_list|Файлът sasht.txt не съдържа нито един запис.|
ROWS

# The box's advice comes too, set apart: the missing list's names the four lists.
row=advice
run "$work/empty_dir" "$program" --print 1
[ "$(sed -n 5p "$work/err")" = "" ] && grep -q 'opred.txt, skaz.txt, sasht.txt и dopul.txt' "$work/err" ||
  fail "$row: no advice: $(cat "$work/err")"

# The system's words for an error number, as the C library gives them under the locale given.
system_words() {
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "$1" python3 -c '
import locale, os, sys
locale.setlocale(locale.LC_ALL, "")
print(os.strerror(int(sys.argv[1])))' "$2"
}

# A write that fails names what it was to write and the system's reason, with status 1.
# name | arguments | what is named | where standard output goes | the error's number
while IFS='|' read -r row args what redirect number; do
  [ -n "$row" ] || continue
  read -ra arguments <<<"$args"
  run "$work/one" sh -c "exec \"\$@\" $redirect" sh "$program" "${arguments[@]}"
  expect_status 1
  expect_one_line_naming "$what cannot be written"
  expect_one_line_naming "$(system_words LANG=C "$number")"
done <<'ROWS'
full_print|--print 10|the sentences|>/dev/full|28
full_help|--help|the help|>/dev/full|28
full_version|--version|the version|>/dev/full|28
closed_print|--print 10|the sentences|>&-|9
closed_help|--help|the help|>&-|9
closed_version|--version|the version|>&-|9
ROWS

# A write that takes nothing and names no error ends the program as a failed write does, and
# at once; a reader gone before the first write ends it quietly with 0, not by SIGPIPE: the
# pipe's reading end is closed before the program starts, which gets SIGPIPE's default as a
# shell gives it. The preloaded library comes before the sanitizer's run time, where there is one.
# arguments | what is named
while IFS='|' read -r args what; do
  read -ra arguments <<<"$args"
  row="write_takes_nothing $args"
  run "$work/one" env LD_PRELOAD="$write_nothing" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    timeout 60 "$program" "${arguments[@]}"
  expect_status 1
  expect_one_line_naming "$what cannot be written"
  row="reader_gone_before $args"
  run "$work/one" python3 -c '
import os, subprocess, sys
reading, writing = os.pipe()
os.close(reading)
status = subprocess.run(sys.argv[1:], stdout=writing).returncode
sys.exit(status if status >= 0 else 128 - status)' "$program" "${arguments[@]}"
  expect_status 0
  expect_quiet err
done <<'ROWS'
--print 10|the sentences
--help|the help
--version|the version
ROWS

# A reader that goes away ends the program quietly, and at once.
row=reader_gone
set +e
(cd "$work/one" && "$program" --print 1000000 2>"$work/err" | head -n 1 >"$work/out"
  echo "${PIPESTATUS[0]}" >"$work/status")
set -e
[ "$(cat "$work/status")" -eq 0 ] || fail "$row: status $(cat "$work/status")"
expect_quiet err
expect_sentences 1 "$one_sentences"

# The menu's launcher prints from the user's own list folder, filling it first if need be.
bin=$work/prefix/bin
samples=$work/prefix/share/rimovar/samples
mkdir -p "$bin" "$samples" "$work/home"
sed 's|@RIMOVAR_SAMPLES_FROM_BIN@|../share/rimovar/samples|' "$launcher_source" >"$bin/rimovar-menu"
chmod +x "$bin/rimovar-menu"
ln -s "$program" "$bin/rimovar"
cp "$utf8_copies"/*.txt "$samples/"
row=menu_print_own_folder
mkdir -p "$work/home/.local/share/rimovar"
cp "$work/one"/*.txt "$work/home/.local/share/rimovar/"
run / env HOME="$work/home" "$bin/rimovar-menu" --print 7
expect_status 0
expect_quiet err
expect_sentences 7 "$one_sentences"
row=menu_print_filled_folder
run / env HOME="$work/home2" "$bin/rimovar-menu" --print 7
expect_status 0
[ "$(lines_of "$work/out")" -eq 7 ] || fail "$row: $(cat "$work/out") $(cat "$work/err")"
[ -s "$work/home2/.local/share/rimovar/opred.txt" ] || fail "$row: the user's folder not filled"
# The help and the version come from the program, and the launcher makes no folder for them.
for option in --help --version; do
  row="menu_$option"
  run / env HOME="$work/home3" "$bin/rimovar-menu" "$option"
  expect_status 0
  expect_quiet err
  grep -qF "rimovar" "$work/out" || fail "$row: $(cat "$work/out")"
  [ ! -e "$work/home3" ] || fail "$row: the launcher made $(find "$work/home3")"
done
row=menu_no_display
run / env HOME="$work/home" "$bin/rimovar-menu"
expect_status 1
expect_one_line_naming "--print N"

echo "the terminal's options, print mode and messages behave"
