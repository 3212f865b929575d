#!/usr/bin/env bash
# One instance: a second start hands its file over and ends; closing stores the window bounds.
source "$(dirname "$0")/lib.sh"
start_x

"$APP/nolk" &
FIRST=$!
PIDS+=("$FIRST")
wait_for 20 main_window || fail "the main window did not appear"
WID=$(main_window)
[[ "$(window_title "$WID")" == "NOLK - [Новый 1]" ]] || fail "first title: $(window_title "$WID")"

printf 'Привет\r\n' > "$WORK/hello.txt"
timeout 20 "$APP/nolk" "$WORK/hello.txt" || fail "the second start with a file did not end by itself"
title_is() { [[ "$(window_title "$WID")" == "$1" ]]; }
wait_for 5 title_is "NOLK - [hello.txt]" || fail "the file did not open in the first window: $(window_title "$WID")"
kill -0 "$FIRST" || fail "the first instance ended"

timeout 10 "$APP/nolk" || fail "a second start without a file did not end at once"
timeout 10 "$APP/nolk" "$WORK/missing.txt" || fail "a second start with a missing file did not end at once"
title_is "NOLK - [hello.txt]" || fail "a second start without a file changed the window"
[ "$(xdotool search --onlyvisible --name '^NOLK' | wc -l)" -eq 1 ] || fail "more than one main window"

import -window root "$OUT_DIR/screenshot.png"

# Esc closes the program (ExitEsc is on by default); documents are unchanged, so nothing is asked.
xdotool windowfocus --sync "$WID" || true
xdotool key --window "$WID" Escape
wait_for 15 bash -c "! kill -0 $FIRST" || fail "Esc did not close the program"
MAIN_INI="$APP/setting/Main.ini"
[ -f "$MAIN_INI" ] || fail "Main.ini was not written"
grep -q '^Width=[1-9]' "$MAIN_INI" || fail "Main.ini has no width: $(cat "$MAIN_INI")"
grep -q '^Height=[1-9]' "$MAIN_INI" || fail "Main.ini has no height"
grep -q "^1=$WORK/hello.txt" "$APP/setting/MRU.ini" || fail "the opened file is not in MRU.ini"
echo "1 passed, 0 failed"
