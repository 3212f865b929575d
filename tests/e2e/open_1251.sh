#!/usr/bin/env bash
# A Russian text in Windows-1251, handed over by a second start, opens readable in the first window.
source "$(dirname "$0")/lib.sh"
start_x

"$APP/nolk" &
FIRST=$!
PIDS+=("$FIRST")
wait_for 20 main_window || fail "the main window did not appear"
WID=$(main_window)

printf 'Съешь же ещё этих мягких французских булок, да выпей чаю.\r\nВторая строка.\r\n' |
    iconv -f UTF-8 -t WINDOWS-1251 > "$WORK/russian.txt"
timeout 20 "$APP/nolk" "$WORK/russian.txt" || fail "the second start did not end by itself"
title_is() { [[ "$(window_title "$WID")" == "$1" ]]; }
wait_for 5 title_is "NOLK - [russian.txt]" || fail "the file did not open: $(window_title "$WID")"
sleep 0.5
import -window root "$OUT_DIR/open_1251.png"
echo "1 passed, 0 failed"
