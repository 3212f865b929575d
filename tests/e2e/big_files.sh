#!/usr/bin/env bash
# Two big files reopened at start: each big-file dialog takes the keyboard (Escape and Enter answer
# them with the pointer elsewhere); Ctrl+End right after the load reaches the end; saving the part
# goes through the save dialog and leaves the file untouched, and the keyboard comes back after it;
# a big file handed over later keeps the current document in the caption while its dialog asks;
# one opened with Ctrl+O takes Ctrl+End right after its dialog.
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$APP/setting"
python3 - "$WORK" <<'PY'
import sys
for name in ("one", "two", "three", "four"):
    with open(f"{sys.argv[1]}/{name}.txt", "w") as out:
        for i in range(190_000):
            out.write(f"{name} {i:07d} ..............................................\n")
PY
cp "$WORK/one.txt" "$WORK/one.orig"
cp "$WORK/two.txt" "$WORK/two.orig"
printf '[Main]\r\nHistoryOpenFiles=2\r\n' > "$APP/setting/Main.ini"
printf '[MRUFiles]\r\n1=%s\r\n2=%s\r\n' "$WORK/two.txt" "$WORK/one.txt" > "$APP/setting/MRU.ini"

xdotool mousemove 1 1 # the keyboard must not follow the pointer
"$APP/nolk" &
PIDS+=("$!")

dialog() { xdotool search --onlyvisible --name '^Управление файлами$' | head -n1; }
has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
other_dialog() { local d; d=$(dialog) && [ -n "$d" ] && [ "$d" != "$1" ]; }

wait_for 20 dialog || fail "no big-file dialog at start"
FIRST=$(dialog)
wait_for 5 has_focus "$FIRST" || fail "the first big-file dialog has no keyboard focus"
xdotool key Escape
wait_for 20 other_dialog "$FIRST" || fail "no second big-file dialog"
SECOND=$(dialog)
wait_for 5 has_focus "$SECOND" || fail "the second big-file dialog has no keyboard focus"
import -window root "$OUT_DIR/big_files_second_dialog.png"
xdotool key Return

wait_for 20 main_window || fail "the main window did not appear"
WID=$(main_window)
title_is() { [[ "$(window_title "$WID")" == "$1" ]]; }
wait_for 10 title_is "NOLK - [one.txt]" || fail "one.txt not active: $(window_title "$WID")"
xdotool key ctrl+End
xdotool type --delay 30 MARK
xdotool key ctrl+s
save_dialog() { xdotool search --onlyvisible --name '^(Save As|Сохранить как)$' | head -n1; }
wait_for 10 save_dialog || fail "saving the part did not ask for a name"
import -window root "$OUT_DIR/big_files_save_as.png"
xdotool key ctrl+a
xdotool type --delay 30 part.txt
xdotool key Return
wait_for 10 test -s "$WORK/part.txt" || fail "the part was not saved under its new name"
cmp -s "$WORK/one.txt" "$WORK/one.orig" || fail "one.txt was changed"
cmp -s "$WORK/two.txt" "$WORK/two.orig" || fail "two.txt was changed"
# The first half, its last line break dropped when it ends on one, then what was typed at the end.
HALF=$(($(stat -c %s "$WORK/one.orig") / 2))
PART=$(stat -c %s "$WORK/part.txt")
[ "$PART" -ge $((HALF + 3)) ] && [ "$PART" -le $((HALF + 4)) ] || fail "part.txt has $PART bytes"
cmp -s -n $((PART - 4)) "$WORK/part.txt" "$WORK/one.orig" || fail "part.txt does not start as one.txt"
[ "$(tail -c 4 "$WORK/part.txt")" = "MARK" ] || fail "Ctrl+End did not reach the end: $(tail -c 20 "$WORK/part.txt")"
wait_for 10 title_is "NOLK - [part.txt]" || fail "the document was not renamed: $(window_title "$WID")"
# The keyboard is back in the main window once the save dialog is gone: keys and shortcuts work.
wait_for 5 has_focus "$WID" || fail "the main window did not get the keyboard back"
xdotool type --delay 30 '!'
xdotool key ctrl+s
ends_saved() { [ "$(tail -c 5 "$WORK/part.txt")" = "MARK!" ]; }
wait_for 10 ends_saved || fail "Ctrl+S after the save dialog did nothing"

timeout 20 "$APP/nolk" "$WORK/three.txt" &
wait_for 20 dialog || fail "no big-file dialog for the handed-over file"
THIRD=$(dialog)
wait_for 5 has_focus "$THIRD" || fail "the handed-over file's dialog has no keyboard focus"
sleep 1 # the idle refresh runs while the dialog is open
title_is "NOLK - [part.txt]" || fail "the caption changed under the dialog: $(window_title "$WID")"
import -window root "$OUT_DIR/big_files_handed_over.png"
xdotool key Escape
wait_for 10 title_is "NOLK - [three.txt]" || fail "three.txt did not open: $(window_title "$WID")"

xdotool key ctrl+o
open_dialog() { xdotool search --onlyvisible --name '^(Open|Открыть).*' | head -n1; }
wait_for 10 open_dialog || fail "Ctrl+O showed no open dialog"
xdotool type --delay 30 "$WORK/four.txt"
xdotool key Return
wait_for 20 dialog || fail "no big-file dialog for four.txt"
wait_for 5 has_focus "$(dialog)" || fail "four.txt's big-file dialog has no keyboard focus"
xdotool key Return
wait_for 20 title_is "NOLK - [four.txt]" || fail "four.txt did not open: $(window_title "$WID")"
xdotool key ctrl+End
xdotool type --delay 30 END4
xdotool key ctrl+s
wait_for 10 save_dialog || fail "saving four.txt's part did not ask for a name"
xdotool key ctrl+a
xdotool type --delay 30 four_part.txt
xdotool key Return
ends_four() { [ "$(tail -c 4 "$WORK/four_part.txt" 2>/dev/null)" = "END4" ]; }
wait_for 10 ends_four || fail "Ctrl+End after the big-file dialog missed: $(tail -c 20 "$WORK/four_part.txt")"
echo "1 passed, 0 failed"
