#!/usr/bin/env bash
# Saving with Ctrl+S in the real nolk when the disk or the folder says no: full disk (a file-size
# limit on the program, and a small tmpfs where mounting is allowed), read-only file, read-only
# folder, folder removed under the open document, file replaced by a folder, permissions taken
# while open. Each failure must show the message, leave the old file as it was and keep the
# document modified (a second Ctrl+S tries again, as Save works only on a modified document);
# once the fault is gone, Ctrl+S writes the edited text. A read-only folder with a writable file
# is saved in place, leaving nothing behind. A file gone from its place (removed with its folder,
# or a folder in its stead) is told and saved through the save dialog. As root the program runs
# as nobody.
#
#   write_errors.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
set +e
export XDG_CACHE_HOME="$HOME/.cache"
D="$WORK/docs"
mkdir -p "$D" "$XDG_CACHE_HOME"
LIMIT_KB=1024

# Each case has a folder of its own with NAME.txt; the text has no final line break, which a save
# would drop.
make_doc() {
    mkdir -p "$D/$1"
    printf 'старый текст %s\r\nвторая строка' "$1" >"$D/$1/$1.txt"
    cp "$D/$1/$1.txt" "$WORK/$1.orig"
}

for name in first ro_file ro_all ro_folder removed replaced taken; do make_doc "$name"; done
# Over the file-size limit: opened fine, its save cannot be written.
mkdir -p "$D/big"
yes 'строка большого документа, которую нельзя записать целиком' | head -c $((LIMIT_KB * 1024 + 300000)) |
    head -c -1 >"$D/big/big.txt"
cp "$D/big/big.txt" "$WORK/big.orig"
TMPFS=""
if mkdir -p "$D/tmpfs" && mount -t tmpfs -o size=256k tmpfs "$D/tmpfs" 2>/dev/null; then
    TMPFS="$D/tmpfs"
    yes 'строка на маленьком диске' | head -c 150000 | head -c -1 >"$TMPFS/tmpfs.txt"
    cp "$TMPFS/tmpfs.txt" "$WORK/tmpfs.orig"
fi
umount_tmpfs() {
    [ -z "$TMPFS" ] || umount "$TMPFS" 2>/dev/null
}
trap 'umount_tmpfs; cleanup' EXIT
give "$WORK"
[ -z "$TMPFS" ] || give "$TMPFS"
BESIDE_STATE=""

start_x
ulimit -S -f "$LIMIT_KB"
start_nolk "$D/first/first.txt"
ulimit -S -f unlimited
wait_for 20 main_window || {
    fail "the main window did not appear"
    finish write_errors
}
WID=$(main_window)
wait_for 10 title_is "NOLK - [first.txt]" || fail "the first document did not open"

saved_with_edit() {
    [ "$(cat "$1")" = "$(cat "$2") edited" ]
}

save_dialog() {
    xdotool search --onlyvisible --name '^(Save As|Сохранить как)$' 2>/dev/null | head -n1
}

# Ctrl+S and what follows: each message is answered; a save dialog (a file gone from its place
# is saved under a name asked for) is given PATH when set, else cancelled. True when a message
# came; ASKED tells whether the save dialog came.
save_attempt() {
    local path=${1:-} shot=${2:-} told=1 dialog i
    ASKED=0
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key ctrl+s
    for i in $(seq 40); do
        if has_message; then
            SHOT=$shot answer_message 2 && told=0
            shot=""
        elif dialog=$(save_dialog) && [ -n "$dialog" ]; then
            ASKED=1
            xdotool windowfocus --sync "$dialog" 2>/dev/null
            if [ -n "$path" ]; then
                xdotool key ctrl+a
                xdotool type --delay 10 "$path"
                xdotool key Return
                path=""
            else
                xdotool key Escape
            fi
            nap 0.5
        elif [ $told = 0 ] || [ $ASKED = 1 ] || [ $i -gt 20 ]; then
            break
        else
            nap 0.25
        fi
    done
    return $told
}

# fault_case NAME DOC BREAK RESTORE: opens DOC, types, breaks the disk with the BREAK command,
# saves twice (a message each time, the old file unchanged), runs RESTORE and saves again.
fault_case() {
    local name=$1 doc=$2 break_it=$3 restore=$4 orig="$WORK/$1.orig"
    hand_over "$doc" || {
        fail "$name: the document did not open"
        count_case 0
        return
    }
    type_at_end ' edited'
    eval "$break_it"
    local ok=1
    save_attempt "" "$OUT_DIR/fault_$name.png" || {
        fail "$name: no message after Ctrl+S"
        ok=0
    }
    if [ -e "$orig" ] && [ -f "$doc" ] && ! cmp -s "$doc" "$orig"; then
        fail "$name: the old file changed"
        ok=0
    fi
    save_attempt || [ $ASKED = 1 ] || {
        fail "$name: the document is not modified any more (a second Ctrl+S did nothing)"
        ok=0
    }
    eval "$restore"
    save_attempt "$doc"
    if ! wait_for 10 saved_with_edit "$doc" "$orig"; then
        fail "$name: the edit was not written once the fault was gone"
        ok=0
    fi
    [ $ok = 1 ] && echo "ok: $name"
    count_case $ok
}

fault_case ro_file "$D/ro_file/ro_file.txt" 'chmod 444 "$D/ro_file/ro_file.txt"' 'chmod 644 "$D/ro_file/ro_file.txt"'
fault_case ro_all "$D/ro_all/ro_all.txt" 'chmod 444 "$D/ro_all/ro_all.txt"; chmod 555 "$D/ro_all"' \
    'chmod 755 "$D/ro_all"; chmod 644 "$D/ro_all/ro_all.txt"'
cp "$WORK/removed.orig" "$WORK/removed.text"
fault_case removed "$D/removed/removed.txt" 'rm -rf "$D/removed"; rm "$WORK/removed.orig"' \
    '[ ! -e "$D/removed" ] || fail "removed: the folder came back"; mkdir "$D/removed"; give "$D/removed"; cp "$WORK/removed.text" "$WORK/removed.orig"'
fault_case replaced "$D/replaced/replaced.txt" 'rm "$D/replaced/replaced.txt"; mkdir "$D/replaced/replaced.txt"; give "$D/replaced"' \
    '[ -d "$D/replaced/replaced.txt" ] && [ -z "$(ls -A "$D/replaced/replaced.txt")" ] || fail "replaced: the folder was touched"; rmdir "$D/replaced/replaced.txt"'
fault_case taken "$D/taken/taken.txt" 'chmod 000 "$D/taken/taken.txt"' 'chmod 644 "$D/taken/taken.txt"'
if [ -n "$TMPFS" ]; then
    fault_case tmpfs "$TMPFS/tmpfs.txt" : 'mount -o remount,size=2m "$TMPFS"'
else
    echo "skipped: full tmpfs (mounting is not allowed here)"
fi

# The file-size limit cannot be lifted from the running program: two messages and the old file.
big_case() {
    hand_over "$D/big/big.txt" || return 1
    type_at_end ' edited'
    save_attempt "" "$OUT_DIR/fault_big.png" || return 1
    cmp -s "$D/big/big.txt" "$WORK/big.orig" || return 1
    save_attempt || return 1
    cmp -s "$D/big/big.txt" "$WORK/big.orig" && [ "$(ls -A "$D/big")" = big.txt ] && kill -0 "$NOLK_PID"
}
check "full disk (file-size limit): message twice, old file whole, no file left beside it" big_case

# A read-only folder with a writable file: saved in place, nothing left in the folder or cache.
ro_folder_case() {
    hand_over "$D/ro_folder/ro_folder.txt" || return 1
    type_at_end ' edited'
    chmod 555 "$D/ro_folder"
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key ctrl+s
    wait_for 10 saved_with_edit "$D/ro_folder/ro_folder.txt" "$WORK/ro_folder.orig" || return 1
    ! has_message && [ "$(ls -A "$D/ro_folder")" = ro_folder.txt ] &&
        [ -z "$(find "$XDG_CACHE_HOME" -name '*.nolk-*')" ]
}
check "read-only folder, writable file: saved in place, no backup left" ro_folder_case
chmod 755 "$D/ro_folder"

# nolk-text under the same limit: exit 1 with the reason, the old file whole, nothing beside it.
text_full_disk() {
    cp "$WORK/big.orig" "$WORK/big_text.txt"
    local err
    err=$(ulimit -S -f "$LIMIT_KB"
        "$APP/nolk-text" convert --to 1200 "$WORK/big_text.txt" "$WORK/big_text.txt" 2>&1)
    local code=$?
    [ $code -eq 1 ] && [[ "$err" == *[А-Яа-я]* ]] && cmp -s "$WORK/big_text.txt" "$WORK/big.orig" &&
        [ -z "$(find "$WORK" -maxdepth 1 -name '.big_text.txt.nolk-*')" ] || {
        echo "exit $code: $err" >&2
        return 1
    }
}
check "nolk-text over the file-size limit: exit 1, the reason, the old file whole" text_full_disk

kill -0 "$NOLK_PID" 2>/dev/null || fail "nolk ended"
[ "$(cat "$D/first/first.txt")" = "$(cat "$WORK/first.orig")" ] || fail "an unrelated document changed"
finish write_errors
