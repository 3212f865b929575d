#!/usr/bin/env bash
# Single instance under pressure: twenty starts at once with twenty files make one window with
# twenty documents (all in the recent list once closed), every other start ends by itself; an
# instance killed with SIGKILL leaves its lock file and socket, and the next start works; so does
# one over a lock and socket of garbage.
#
#   instance.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
set +e
start_x
xdotool mousemove 1 1
mkdir -p "$APP/setting" "$WORK/docs"
printf '[Main]\r\nFileHistory=25\r\n' >"$APP/setting/Main.ini"
for i in $(seq -w 1 20); do printf 'документ %s' "$i" >"$WORK/docs/doc$i.txt"; done

twenty_at_once() {
    local pids=() i code ended=0
    for i in $(seq -w 1 20); do
        timeout 60 "$APP/nolk" "$WORK/docs/doc$i.txt" &
        pids+=("$!")
    done
    PIDS+=("${pids[@]}")
    wait_for 30 main_window || {
        echo "no main window" >&2
        return 1
    }
    # All but the one that became the instance end by themselves.
    for i in $(seq 60); do
        ended=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null || ended=$((ended + 1)); done
        [ $ended -ge 19 ] && break
        nap 0.5
    done
    [ $ended -eq 19 ] || {
        echo "$ended of 19 other starts ended" >&2
        return 1
    }
    [ "$(xdotool search --onlyvisible --name '^NOLK' | wc -l)" -eq 1 ] || {
        echo "more than one main window" >&2
        return 1
    }
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && INSTANCE=$pid; done
    nap 1
    import -window root "$OUT_DIR/instance_twenty.png"
    WID=$(main_window)
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key --window "$WID" Escape
    wait_for 20 bash -c "! kill -0 $INSTANCE" || {
        echo "Escape did not close the instance" >&2
        return 1
    }
    local listed
    listed=$(grep -c "^[0-9]*=$WORK/docs/doc[0-9]*.txt"$'\r''\?$' "$APP/setting/MRU.ini")
    [ "$listed" -eq 20 ] || {
        echo "$listed documents in the recent list: $(cat "$APP/setting/MRU.ini")" >&2
        return 1
    }
}
check "twenty starts at once: one window, twenty documents" twenty_at_once

# The instance's lock and socket, wherever under the runtime folder they are.
runtime_files() {
    find "$XDG_RUNTIME_DIR" \( -name 'nolk-instance*' \) | sort
}

killed_instance() {
    "$APP/nolk" &
    local first=$!
    PIDS+=("$first")
    wait_for 20 main_window || return 1
    kill -9 "$first"
    wait "$first" 2>/dev/null
    wait_for 5 bash -c '! xdotool search --onlyvisible --name "^NOLK" >/dev/null'
    [ "$(runtime_files | wc -l)" -ge 2 ] || {
        echo "no lock or socket left to test with: $(runtime_files)" >&2
        return 1
    }
    next_start_works "$WORK/docs/doc01.txt"
}

# A start with a file after the stale files: its window comes with the file.
next_start_works() {
    "$APP/nolk" "$1" &
    local pid=$!
    PIDS+=("$pid")
    wait_for 20 main_window || {
        echo "no window after the stale files" >&2
        return 1
    }
    WID=$(main_window)
    wait_for 10 title_is "NOLK - [$(basename "$1")]" || return 1
    kill "$pid"
    wait "$pid" 2>/dev/null
    wait_for 5 bash -c '! xdotool search --onlyvisible --name "^NOLK" >/dev/null'
}
check "an instance killed with SIGKILL: the next start works" killed_instance

garbage_files() {
    local file
    [ "$(runtime_files | wc -l)" -ge 1 ] || return 1
    for file in $(runtime_files); do
        rm -f "$file"
        head -c 300 /dev/urandom >"$file"
    done
    next_start_works "$WORK/docs/doc02.txt"
}
check "a lock and a socket of garbage: the next start works" garbage_files
finish instance
