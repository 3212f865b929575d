#!/usr/bin/env bash
# Runs the fuzz targets of a build folder for SECONDS each on their corpora and prints, per
# target, the executions of this run and of all runs so far.
#   fuzz.sh BUILD SECONDS [TARGET...]      (no TARGET: every target of BUILD/fuzz)
# New inputs are kept in BUILD/fuzz-corpus/TARGET; a crash, a timeout (over a second: a quadratic
# path is a fault here) or over 2 GB is kept in BUILD/fuzz-findings/ and fails the run.
# With FUZZ_LEDGER=FILE each run is also added to FILE (date, commit, target, executions, rate,
# result): `make fuzz` keeps docs/fuzz-runs.tsv, so the totals outlive build folders and machines.
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SECONDS_EACH=$2
shift 2
HERE=$(cd "$(dirname "$0")" && pwd)
SOURCE=$(cd "$HERE/../.." && pwd)
GOLDEN=$SOURCE/tests/core/data/encodings

# Seeds beside the hand-made ones of tests/fuzz/seeds/TARGET.
extra_seeds() {
    case $1 in
    fuzz_open | fuzz_decode | fuzz_encode | fuzz_filesearch | fuzz_linebreak | fuzz_utf8) echo "$GOLDEN" ;;
    fuzz_snippet) echo "$SOURCE/data/snippets" ;;
    esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for binary in "$BUILD"/fuzz/fuzz_*; do targets+=("$(basename "$binary")"); done
fi

mkdir -p "$BUILD/fuzz-findings" "$BUILD/fuzz-logs"
STATS=$BUILD/fuzz-stats.tsv
failed=0
printf '%-18s %12s %10s %14s %s\n' target executions 'exec/s' 'all runs' result
for name in "${targets[@]}"; do
    if [ ! -x "$BUILD/fuzz/$name" ]; then
        printf '%-18s not built\n' "$name"
        failed=1
        continue
    fi
    corpus=$BUILD/fuzz-corpus/$name
    mkdir -p "$corpus"
    seeds=()
    [ -d "$HERE/seeds/$name" ] && seeds+=("$HERE/seeds/$name")
    for dir in $(extra_seeds "$name"); do
        # Seed folders may hold sub-folders: libFuzzer reads files only, so they are gathered.
        flat=$BUILD/fuzz-seeds/$name
        mkdir -p "$flat"
        find "$dir" -type f -exec cp -t "$flat" {} + 2>/dev/null
        seeds+=("$flat")
    done
    log=$BUILD/fuzz-logs/$name.log
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
        "$BUILD/fuzz/$name" -max_total_time="$SECONDS_EACH" -timeout=1 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-findings/$name-" \
        "$corpus" "${seeds[@]}" >"$log" 2>&1
    code=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    runs=${runs:-0}
    total=$(awk -F'\t' -v t="$name" '$1 == t { s += $2 } END { print s + 0 }' "$STATS" 2>/dev/null)
    total=$((total + runs))
    printf '%s\t%s\t%s\n' "$name" "$runs" "${rate:-0}" >>"$STATS"
    result=ok
    if [ $code -ne 0 ]; then
        result="FINDING (see $log)"
        failed=1
        grep -E 'ERROR|FUZZ_CHECK|SUMMARY|Test unit written' "$log" | head -8 >&2
    fi
    if [ -n "${FUZZ_LEDGER:-}" ]; then
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u '+%Y-%m-%d %H:%M')" \
            "$(git -C "$SOURCE" rev-parse --short HEAD 2>/dev/null || echo -)" "$name" "$runs" \
            "${rate:-0}" "$([ $code -eq 0 ] && echo ok || echo finding)" >>"$FUZZ_LEDGER"
    fi
    printf '%-18s %12s %10s %14s %s\n' "$name" "$runs" "${rate:-0}" "$total" "$result"
done
exit $failed
