#!/usr/bin/env bash
# Ctrl+S on a hard-linked document rewrites it in place and leaves the user's doc.txt.bak alone;
# a file whose last save was cut off opens with the notice of where its old text is.
source "$(dirname "$0")/lib.sh"
start_x

DOCS="$WORK/docs"
mkdir -p "$DOCS"
printf 'old text' >"$DOCS/doc.txt"
ln "$DOCS/doc.txt" "$DOCS/second-name.txt"
printf 'MINE' >"$DOCS/doc.txt.bak"

"$APP/nolk" "$DOCS/doc.txt" &
PIDS+=("$!")
wait_for 20 main_window || fail "the main window did not appear"
WID=$(main_window)
title_is() { [[ "$(window_title "$WID")" == "$1" ]]; }
wait_for 5 title_is "NOLK - [doc.txt]" || fail "the file did not open: $(window_title "$WID")"

xdotool windowfocus --sync "$WID" || true
xdotool mousemove --window "$WID" 600 400 click 1
xdotool key ctrl+End
xdotool type --delay 20 ' edited'
sleep 0.3
xdotool key ctrl+s
saved() { [[ "$(cat "$DOCS/second-name.txt")" == "old text edited" ]]; }
wait_for 5 saved || fail "the other name does not show the save: $(cat "$DOCS/second-name.txt")"
[[ "$(cat "$DOCS/doc.txt.bak")" == MINE ]] || fail "the user's doc.txt.bak was touched"
[[ "$(ls -A "$DOCS" | sort | tr '\n' ' ')" == "doc.txt doc.txt.bak second-name.txt " ]] ||
    fail "files left beside the document: $(ls -A "$DOCS")"
import -window root "$OUT_DIR/save_hard_link.png"

# A backup named as a killed save leaves it, with a process number no process has.
printf 'torn te' >"$DOCS/torn.txt"
sh -c 'exit 0' &
DEAD=$!
wait "$DEAD"
BACKUP="$DOCS/.torn.txt.nolk-$DEAD-1.bak"
printf 'whole old text' >"$BACKUP"
timeout 30 "$APP/nolk" "$DOCS/torn.txt" &
SECOND=$!
PIDS+=("$SECOND")
message() { xdotool search --onlyvisible --name '^Сообщение$'; }
wait_for 10 message || fail "no notice of the backup left behind"
sleep 0.5
import -window root "$OUT_DIR/left_backup.png"
xdotool windowfocus --sync "$(message | head -n1)" || true
xdotool key Return
wait "$SECOND" || fail "the second start did not end once the notice was answered"
wait_for 5 title_is "NOLK - [torn.txt]" || fail "the torn file did not open: $(window_title "$WID")"
[[ "$(cat "$BACKUP")" == "whole old text" ]] || fail "the backup was touched"
echo "1 passed, 0 failed"
