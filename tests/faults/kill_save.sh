#!/usr/bin/env bash
# Kills nolk-text convert with SIGKILL at seeded random moments while it writes a file, by rename
# (a file of one name) and in place (a hard-linked file, and as root a file of another owner), and
# counts what the file holds after: the old text, the new one, or a torn mix. The atomic save must
# never tear and its temporary files must go with the next save; a torn in-place rewrite must
# have left a whole backup that the next reader reports, and no tail of zeros; no other file in
# the folder changes.
#
#   kill_save.sh NOLK_TEXT [SIZE_MB] [KILLS] [SEED]
# By hand: 100 MB, 30 kills per path; with NOLK_FAULTS_QUICK=1 (CTest): 6 MB, 25 per path.
set -euo pipefail

TOOL=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "$0")/lib.sh"
if [ "$QUICK" = 1 ]; then
    SIZE_MB=${2:-6}
    KILLS=${3:-25}
else
    SIZE_MB=${2:-100}
    KILLS=${3:-30}
fi
SEED=${4:-${NOLK_FAULTS_SEED:-18}}
RANDOM=$SEED

export XDG_CACHE_HOME="$WORK/cache" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
DIR="$WORK/docs"
mkdir -p "$DIR" "$XDG_CACHE_HOME"
F="$DIR/f.txt"
# A file of the user's beside the document: no save may touch it.
BESIDE="$DIR/notes.txt"

# The old text: Russian prose in 1251, SIZE_MB megabytes; the new one is the same in UTF-8.
make_texts() {
    local line
    line=$(printf '%s' 'Съешь же ещё этих мягких французских булок, да выпей чаю. 0123456789' |
        iconv -f UTF-8 -t CP1251)
    yes "$line" | head -c $((SIZE_MB * 1024 * 1024)) >"$WORK/old" || true
    "$TOOL" convert --from 1251 --to 65001 "$WORK/old" "$WORK/new"
    OLD_SUM=$(md5sum <"$WORK/old" | cut -d' ' -f1)
    NEW_SUM=$(md5sum <"$WORK/new" | cut -d' ' -f1)
}

classify() {
    case $(md5sum <"$1" | cut -d' ' -f1) in
    "$OLD_SUM") echo old ;;
    "$NEW_SUM") echo new ;;
    *) echo partial ;;
    esac
}

nul_count() {
    tr -cd '\000' <"$1" | wc -c
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Waits until the save of process pid has made its first file of its own (its temporary file,
# or the backup's) or has ended.
wait_for_writing() {
    while kill -0 "$1" 2>/dev/null && ! compgen -G "$DIR/.f.txt.nolk-*" >/dev/null; do
        nap 0.002
    done
}

# Milliseconds one undisturbed save spends writing, from its first own file to its end; the
# kills fall anywhere in that span.
time_writing() {
    "$TOOL" convert --from 1251 --to 65001 "$F" "$F" &
    local pid=$!
    wait_for_writing "$pid"
    local start
    start=$(now_ms)
    wait "$pid"
    SPAN_MS=$(($(now_ms) - start + 1))
}

# Starts a save of F over itself and kills it at a random moment of its writing; true when the
# kill came before the save ended.
save_and_kill() {
    local delay_ms=$(((RANDOM * 32768 + RANDOM) % SPAN_MS))
    "$TOOL" convert --from 1251 --to 65001 "$F" "$F" 2>/dev/null &
    local pid=$!
    wait_for_writing "$pid"
    nap "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    local killed=1
    kill -9 "$pid" 2>/dev/null || killed=0
    wait "$pid" 2>/dev/null || true
    return $((1 - killed))
}

declare -A COUNT
bump() {
    COUNT[$1]=$((${COUNT[$1]:-0} + 1))
}

# After a kill, the next save of a file in the folder (to target) takes the killed save's
# temporary files away.
check_temps_go() {
    local kind=$1 target=$2
    [ "$(find "$DIR" -name '.f.txt.nolk-*.tmp' | wc -l)" -gt 0 ] || return 0
    bump "${kind}_temps_left"
    "$TOOL" convert --from 1251 --to 1251 "$WORK/old" "$target"
    if [ "$(find "$DIR" -name '.f.txt.nolk-*.tmp' | wc -l)" -eq 0 ]; then
        bump "${kind}_temps_removed"
    else
        fail "$kind: stale temporary file left after the next save"
        return 1
    fi
}

beside_intact() {
    [ "$(sum_of "$BESIDE")" = "$BESIDE_SUM" ] || {
        fail "the file beside the document changed"
        return 1
    }
}

run_atomic() {
    local i outcome survived
    for ((i = 0; i < KILLS; i++)); do
        rm -f "$F" "$DIR"/.f.txt.nolk-*
        cp "$WORK/old" "$F"
        save_and_kill || bump atomic_finished
        outcome=$(classify "$F")
        bump "atomic_$outcome"
        survived=1
        [ "$outcome" != partial ] || {
            survived=0
            fail "atomic save torn (kill $i)"
        }
        check_temps_go atomic "$F" || survived=0
        beside_intact || survived=0
        count_case $survived
    done
}

# In place: a hard-linked file, or (every other kill, as root) a file of another owner.
prepare_in_place() {
    rm -f "$F" "$DIR/second-name.txt" "$DIR"/.f.txt.nolk-*
    cp "$WORK/old" "$F"
    if [ -n "$OTHER_OWNER" ] && [ $(($1 % 2)) -eq 1 ]; then
        chown "$OTHER_OWNER" "$F"
        cp "$WORK/old" "$DIR/second-name.txt"
    else
        ln "$F" "$DIR/second-name.txt"
    fi
}

run_in_place() {
    local i outcome backups backup err survived owner
    for ((i = 0; i < KILLS; i++)); do
        prepare_in_place "$i"
        owner=$(stat -c %U "$F")
        survived=1
        save_and_kill || bump inplace_finished
        outcome=$(classify "$F")
        bump "inplace_$outcome"
        [ "$(nul_count "$F")" -eq 0 ] || {
            bump inplace_nul_tail
            survived=0
            fail "zeros in the rewritten file (kill $i)"
        }
        [ "$(stat -c %U "$F")" = "$owner" ] || {
            survived=0
            fail "owner changed from $owner (kill $i)"
        }
        backups=$(find "$DIR" -name '.f.txt.nolk-*.bak')
        if [ -n "$backups" ]; then
            bump inplace_backup_left
            backup=$(echo "$backups" | head -n1)
            if [ "$(classify "$backup")" = old ]; then
                bump inplace_backup_whole
            else
                survived=0
                fail "backup not whole (kill $i)"
            fi
            # The next reader tells where the old text is (or drops a backup equal to the file).
            err=$("$TOOL" detect "$F" 2>&1 >/dev/null || true)
            if [[ "$err" == *"$backup"* ]]; then
                bump inplace_backup_told
            elif [ "$outcome" = old ] && [ ! -e "$backup" ]; then
                bump inplace_backup_dropped
            else
                survived=0
                fail "left backup not reported (kill $i)"
            fi
        elif [ "$outcome" = partial ]; then
            survived=0
            fail "torn in-place rewrite without a backup (kill $i)"
        fi
        check_temps_go inplace "$DIR/second-name.txt" || survived=0
        beside_intact || survived=0
        count_case $survived
    done
}

make_texts
printf 'не трогать\n' >"$BESIDE"
BESIDE_SUM=$(sum_of "$BESIDE")
cp "$WORK/old" "$F"
time_writing
echo "seed $SEED; file: $SIZE_MB MB of 1251 text, $(($(stat -c %s "$WORK/new") / 1048576)) MB in UTF-8;" \
    "$KILLS kills each; writing by rename: ${SPAN_MS} ms"
run_atomic
rm -f "$F" "$DIR/second-name.txt" "$DIR"/.f.txt.nolk-*
cp "$WORK/old" "$F"
ln "$F" "$DIR/second-name.txt"
time_writing
echo "writing in place: ${SPAN_MS} ms"
run_in_place

c() { echo "${COUNT[$1]:-0}"; }
echo "atomic:   old $(c atomic_old), new $(c atomic_new), partial $(c atomic_partial);" \
    "finished before the kill $(c atomic_finished); temporary file left $(c atomic_temps_left)," \
    "removed by the next save $(c atomic_temps_removed)"
echo "in-place: old $(c inplace_old), new $(c inplace_new), partial $(c inplace_partial);" \
    "finished before the kill $(c inplace_finished); zeros in the file $(c inplace_nul_tail);" \
    "backup left $(c inplace_backup_left), whole $(c inplace_backup_whole)," \
    "told by the next read $(c inplace_backup_told), dropped as equal to the file" \
    "$(c inplace_backup_dropped); temporary file left $(c inplace_temps_left), removed by the" \
    "next save $(c inplace_temps_removed)"
finish kill_save
