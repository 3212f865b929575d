#!/usr/bin/env bash
# Damaged settings: every INI and list file of the settings folder replaced by random bytes, by an
# empty file, by a folder, by a link to /dev/zero. The real nolk must start with its defaults
# (answering what it tells), close with Escape, and destroy nothing it could not read: random
# bytes survive under their name or a name of their own beside it, a folder stays a folder with
# its content, a link stays a link. As root the program runs as nobody.
#
#   settings.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
set +e
export XDG_CACHE_HOME="$HOME/.cache"
S="$APP/setting"
FILES=(Main.ini ToolBar.ini MRU.ini TBButton.ini Shortcuts.ini Find.lst Replace.lst Favourite.lst
    Tools.lst Extension.lst)
start_x
xdotool mousemove 1 1

damage() {
    local kind=$1 name
    rm -rf "$S"
    mkdir -p "$S"
    for name in "${FILES[@]}"; do
        case $kind in
        random) head -c $((1000 + RANDOM % 50000)) /dev/urandom >"$S/$name" ;;
        empty) : >"$S/$name" ;;
        folder) mkdir "$S/$name" && printf 'keep' >"$S/$name/inside" ;;
        devzero) ln -s /dev/zero "$S/$name" ;;
        esac
    done
}

# Starts nolk, answers its notices, closes it with Escape; true when it started and ended.
start_and_close() {
    local kind=$1 notices=0 i
    start_nolk
    for i in $(seq 40); do
        if has_message; then
            SHOT="$OUT_DIR/settings_${kind}_notice.png" answer_message 2 && notices=$((notices + 1))
        elif [ -n "$(main_window)" ]; then
            nap 0.5
            has_message || break
        else
            nap 0.5
        fi
    done
    WID=$(main_window)
    [ -n "$WID" ] || {
        echo "$kind: no main window" >&2
        return 1
    }
    import -window root "$OUT_DIR/settings_$kind.png"
    echo "$kind: the window came with $notices notice(s)"
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key --window "$WID" Escape
    for i in $(seq 40); do
        kill -0 "$NOLK_PID" 2>/dev/null || break
        has_message && answer_message 1
        nap 0.5
    done
    ! kill -0 "$NOLK_PID" 2>/dev/null || {
        echo "$kind: Escape did not close the program" >&2
        return 1
    }
}

# Every damaged file's bytes are still in the folder, under any name.
bytes_kept() {
    local name sums
    sums=$(find "$S" -maxdepth 1 -type f -exec md5sum {} +)
    for name in "${FILES[@]}"; do
        [[ "$sums" == *"${SUMS[$name]} "* ]] || {
            echo "random: the bytes of $name are gone" >&2
            return 1
        }
    done
}

folders_kept() {
    local name
    for name in "${FILES[@]}"; do
        [ -d "$S/$name" ] && [ "$(cat "$S/$name/inside")" = keep ] || {
            echo "folder: $name was touched" >&2
            return 1
        }
    done
}

links_kept() {
    local name
    for name in "${FILES[@]}"; do
        [ "$(readlink "$S/$name")" = /dev/zero ] || {
            echo "devzero: $name is no link to /dev/zero any more" >&2
            return 1
        }
    done
    [ -c /dev/zero ]
}

# The fresh files written are whole: text in lines, each INI line a section, a key or empty.
fresh_whole() {
    local name
    for name in Main.ini MRU.ini; do
        [ ! -s "$S/$name" ] || ! LC_ALL=C grep -qv -e '^\[.*\]'$'\r''\?$' -e '^[^=]*=.*$' -e '^'$'\r''\?$' "$S/$name" || {
            echo "$name is not whole: $(head -c 200 "$S/$name")" >&2
            return 1
        }
    done
}

declare -A SUMS
for kind in random empty folder devzero; do
    damage "$kind"
    if [ "$kind" = random ]; then
        for name in "${FILES[@]}"; do SUMS[$name]=$(sum_of "$S/$name"); done
    fi
    give "$WORK"
    check "$kind settings: nolk starts with defaults and closes" start_and_close "$kind"
    case $kind in
    random) check "random settings: every file's bytes are kept" bytes_kept ;;
    empty) check "empty settings: the files written are whole" fresh_whole ;;
    folder) check "folders in place of settings: untouched" folders_kept ;;
    devzero) check "links to /dev/zero in place of settings: untouched" links_kept ;;
    esac
done
finish settings
