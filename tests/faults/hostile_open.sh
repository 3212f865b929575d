#!/usr/bin/env bash
# Opening hostile files: empty, one 50 MB line, only NUL bytes, lone UTF-16 surrogates, a UTF-8
# sequence cut at the end, a file that grows or shrinks while it is read, a file without read
# permission, a FIFO, a folder and a link to /dev/zero. nolk-text detect and convert (the
# editor's own opening) must give a readable text or the Russian message with exit code 1, in
# time and without a crash; then the real nolk opens them all at once: it answers with messages,
# keeps running and still takes a file handed over. As root the programs run as nobody.
#
#   hostile_open.sh BIN_DIR OUT_DIR        (NOLK_FAULTS_QUICK=1: the long line is 5 MB)
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
set +e
export XDG_CACHE_HOME="$HOME/.cache"
H="$WORK/hostile"
mkdir -p "$H"
LINE_MB=50
[ "$QUICK" = 1 ] && LINE_MB=5

: >"$H/empty.txt"
python3 - "$H" "$LINE_MB" <<'PY'
import sys
h, mb = sys.argv[1], int(sys.argv[2])
with open(f"{h}/long_line.txt", "wb") as f:
    f.write(("Ж" + "x" * 99).encode() * (mb * 1024 * 1024 // 101))
open(f"{h}/nul.txt", "wb").write(b"\0" * 1_000_000)
# Lone surrogates: a high one alone, a low one alone, a high one at the very end.
open(f"{h}/utf16_lone.txt", "wb").write(
    b"\xff\xfe" + "ab".encode("utf-16-le") + b"\x00\xd8" + "c".encode("utf-16-le") + b"\x00\xdc" + b"\x00\xd8")
open(f"{h}/utf16_odd.txt", "wb").write(b"\xfe\xff\x04\x10\x04")
open(f"{h}/utf8_cut.txt", "wb").write("Привет, мир".encode() + "ж".encode()[:1])
open(f"{h}/utf8_bom_cut.txt", "wb").write(b"\xef\xbb\xbf" + "Ёж".encode() + "€".encode()[:2])
PY
printf 'растёт\n' >"$H/growing.txt"
yes 'сжимается' | head -c 3000000 >"$H/shrinking.txt"
printf 'закрыто' >"$H/unreadable.txt"
mkfifo "$H/fifo.txt"
mkdir "$H/folder.txt"
ln -s /dev/zero "$H/zero.txt"
give "$WORK"
chmod 000 "$H/unreadable.txt"

# A writer appending to one file (cut back to nothing past 4 MB) and another cutting and
# refilling a second, while they are read.
stir() {
    while :; do
        head -c 100000 /dev/urandom | base64 >>"$H/growing.txt"
        [ "$(stat -c %s "$H/growing.txt")" -lt 4000000 ] || : >"$H/growing.txt"
        : >"$H/shrinking.txt"
        yes 'сжимается' | head -c 3000000 >"$H/shrinking.txt"
    done
}
stir &
STIR=$!
PIDS+=("$STIR")

# Russian text on stderr, exit 1; or exit 0.
tool_case() {
    local file=$1 code
    timeout 60 "${AS_USER[@]}" "$APP/nolk-text" detect "$file" >"$WORK/out" 2>"$WORK/err"
    code=$?
    case $code in
    0) ;;
    1) grep -q '[А-Яа-я]' "$WORK/err" || { echo "detect: exit 1 without a Russian message" >&2; return 1; } ;;
    *) echo "detect: exit $code $(head -c 300 "$WORK/err")" >&2; return 1 ;;
    esac
    timeout 60 "${AS_USER[@]}" "$APP/nolk-text" convert --to 65001 "$file" "$WORK/converted" >/dev/null 2>"$WORK/err"
    code=$?
    case $code in
    0) [ -f "$WORK/converted" ] ;;
    1) grep -q '[А-Яа-я]' "$WORK/err" ;;
    *) echo "convert: exit $code $(head -c 300 "$WORK/err")" >&2; return 1 ;;
    esac
}

for file in "$H"/*; do
    rm -f "$WORK/converted"
    check "nolk-text reads $(basename "$file")" tool_case "$file"
done
# What must come out where the text is readable.
check "empty file converts to an empty file" bash -c \
    "'$APP/nolk-text' convert --to 65001 '$H/empty.txt' '$WORK/c' && [ ! -s '$WORK/c' ]"
check "the long line comes back byte for byte" bash -c \
    "'$APP/nolk-text' convert --to 65001 '$H/long_line.txt' '$WORK/c' && cmp -s '$WORK/c' '$H/long_line.txt'"
# Read in the code page found and written back in it: the same bytes.
round_trip() {
    local page
    page=$("$APP/nolk-text" detect "$1" | cut -f2) &&
        "$APP/nolk-text" convert --from "$page" --to "$page" --linebreak UNIX "$1" "$WORK/c" && cmp -s "$1" "$WORK/c"
}
for name in utf8_cut utf8_bom_cut nul; do
    check "$name.txt comes back byte for byte in the code page found" round_trip "$H/$name.txt"
done

start_x
xdotool mousemove 1 1
start_nolk "$H"/*
# The files change while nolk reads them at start, then hold still, or its questions whether to
# reload them would never end.
(sleep 5 && kill "$STIR") 2>/dev/null &
# Every message box is answered; the big-file dialog (the long line in a full run) takes Enter.
big_dialog() { xdotool search --onlyvisible --name '^Управление файлами$' 2>/dev/null | head -n1; }
MESSAGES=0
QUIET=0
END=$(($(date +%s) + 180))
while [ "$(date +%s)" -lt $END ] && [ $QUIET -lt 6 ] && kill -0 "$NOLK_PID" 2>/dev/null; do
    if has_message; then
        [ $MESSAGES -gt 0 ] || SHOT="$OUT_DIR/hostile_open_message.png"
        answer_message 2 && MESSAGES=$((MESSAGES + 1))
        SHOT=""
        QUIET=0
    elif [ -n "$(big_dialog)" ]; then
        xdotool windowfocus --sync "$(big_dialog)" 2>/dev/null
        xdotool key Return
        QUIET=0
        nap 0.5
    else
        # Quiet once the window is up and nothing asks for half a second six times in a row.
        [ -z "$(main_window)" ] || QUIET=$((QUIET + 1))
        nap 0.5
    fi
done
kill "$STIR" 2>/dev/null
echo "messages answered while opening: $MESSAGES"
check "nolk opened every hostile file at once and still runs" kill -0 "$NOLK_PID"
WID=$(main_window)
import -window root "$OUT_DIR/hostile_open.png"
printf 'обычный файл' >"$WORK/plain.txt"
give "$WORK/plain.txt"
check "nolk still takes a file handed over" hand_over "$WORK/plain.txt"
check "the files opened are as they were" bash -c \
    "[ ! -s '$H/empty.txt' ] && [ -p '$H/fifo.txt' ] && [ -d '$H/folder.txt' ] && [ \"\$(readlink '$H/zero.txt')\" = /dev/zero ]"
finish hostile_open
