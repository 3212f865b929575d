# Shared pieces of the end-to-end scripts: a portable copy of the program and a private X server.
# An empty BIN_DIR makes no copy (for a program that is installed).
set -euo pipefail

BIN_DIR=$1
OUT_DIR=$2
mkdir -p "$OUT_DIR"
WORK=$(mktemp -d)
APP="$WORK/nolk"
[ -z "$BIN_DIR" ] || cp -r "$BIN_DIR" "$APP"
export XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/config" HOME="$WORK/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset QT_QPA_PLATFORM

XVFB_PID=""
PIDS=()

cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_x() {
    exec 5> >(cat > "$WORK/display")
    # -noreset: a server resets as its last client goes and refuses the next one meanwhile.
    Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    # A loaded machine can keep a new X server from answering for seconds.
    for _ in $(seq 300); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "the X server did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
}

# wait_for SECONDS COMMAND...: retries the command until it succeeds.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

window_title() {
    xdotool getwindowname "$1"
}

main_window() {
    xdotool search --onlyvisible --name '^NOLK' | head -n1
}
