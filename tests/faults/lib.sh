# Shared pieces of the fault scripts: case counting, file fingerprints and running as another
# user. Source it after setting WORK (a private folder the script removes at its end).
#
# Every script ends with `finish NAME`: it prints "NAME: N cases, M survived" and, when
# FAULT_RESULTS names a file, adds "NAME<TAB>N<TAB>M" to it for the reliability report.
# NOLK_FAULTS_QUICK=1 (set by CTest) makes the large inputs and kill counts small.

FAULT_CASES=0
FAULT_SURVIVED=0
FAILED=0
QUICK=${NOLK_FAULTS_QUICK:-0}

fail() {
    echo "FAIL: $*" >&2
    FAILED=1
}

# check DESCRIPTION COMMAND...: one case; it survived when the command succeeds.
check() {
    local what=$1
    shift
    FAULT_CASES=$((FAULT_CASES + 1))
    if "$@"; then
        FAULT_SURVIVED=$((FAULT_SURVIVED + 1))
        echo "ok: $what"
    else
        fail "$what"
    fi
}

# Counts a case decided elsewhere: survived 1 or 0.
count_case() {
    FAULT_CASES=$((FAULT_CASES + 1))
    FAULT_SURVIVED=$((FAULT_SURVIVED + $1))
}

finish() {
    echo "$1: $FAULT_CASES cases, $FAULT_SURVIVED survived"
    [ -z "${FAULT_RESULTS:-}" ] || printf '%s\t%s\t%s\n' "$1" "$FAULT_CASES" "$FAULT_SURVIVED" \
        >>"$FAULT_RESULTS"
    exit $FAILED
}

# Sleeps without starting a process (a started sleep can take a hundred milliseconds longer on a
# busy machine, which would move every kill past the end of the save).
exec {NAP_FD}<> <(:)
nap() {
    read -r -t "$1" -u "$NAP_FD" || true
}

sum_of() {
    md5sum <"$1" | cut -d' ' -f1
}

# A fingerprint of every entry under a folder, links not followed: type, mode, owner, size,
# link target and, for a regular file the current user can read, its checksum.
tree_state() {
    (
        cd "$1"
        find . -print0 | LC_ALL=C sort -z | while IFS= read -r -d '' entry; do
            printf '%s|%s|' "$entry" "$(LC_ALL=C stat -c '%F %a %U %s' -- "$entry")"
            if [ -L "$entry" ]; then
                readlink -- "$entry"
            elif [ -f "$entry" ] && [ -r "$entry" ] && [ "$(stat -c %s -- "$entry")" -lt 100000000 ]; then
                sum_of "$entry"
            else
                echo
            fi
        done
    )
}

# Permission cases need a user whom permissions bind: as root the programs run as nobody.
if [ "$(id -u)" -eq 0 ]; then
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    OTHER_OWNER=nobody
else
    AS_USER=()
    OTHER_OWNER=""
fi

# Makes paths belong to the user the programs run as.
give() {
    [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$@"
}

# The window: scripts that drive nolk source tests/e2e/lib.sh first (a private program folder,
# XDG folders and X server), then this file.
message_box() {
    xdotool search --onlyvisible --name '^Сообщение$' 2>/dev/null | head -n1
}

has_message() {
    [ -n "$(message_box)" ]
}

# Answers the message box shown with Enter; false when none came within SECONDS.
answer_message() {
    wait_for "${1:-10}" has_message || return 1
    nap 0.3
    local box
    box=$(message_box)
    [ -z "${SHOT:-}" ] || import -window root "$SHOT"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Сообщение$' >/dev/null"
}

# Starts nolk with its arguments as the user the permission cases need, in the background.
start_nolk() {
    "${AS_USER[@]}" env HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" \
        "$APP/nolk" "$@" &
    PIDS+=("$!")
    NOLK_PID=$!
}

# Hands a file over to the running nolk (a second start) and waits until it is the active one.
hand_over() {
    timeout 20 "${AS_USER[@]}" "$APP/nolk" "$1" || return 1
    wait_for 10 title_is "NOLK - [$(basename "$1")]"
}

title_is() {
    [[ "$(window_title "$WID")" == "$1" ]]
}

# Types text at the end of the active document.
type_at_end() {
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool mousemove --window "$WID" 600 400 click 1
    xdotool key ctrl+End
    xdotool type --delay 20 "$1"
    nap 0.3
}
