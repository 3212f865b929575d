#!/usr/bin/env bash
# Writes docs/reliability.md from real runs: the fuzz targets and their executions (every run of
# `make fuzz`, kept in docs/fuzz-runs.tsv), the last sanitized test run (build-sanitize), the fault suite's
# cases and how many survived, and the bugs these runs found with their fixes
# (tests/faults/bugs.tsv, kept by hand as bugs are fixed).
#
#   scripts/reliability-report.sh [--faults] [--fuzz SECONDS]
#     --faults        run the fault suite first (full size; NOLK_FAULTS_QUICK=1 for the small one)
#     --fuzz SECONDS  run every fuzz target that long first (make fuzz)
# Without options the report is made from the results the last runs left.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${BUILD:-build}
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
SANITIZE_BUILD=${SANITIZE_BUILD:-build-sanitize}
RESULTS=$ROOT/$BUILD/faults/results.tsv
OUT=$ROOT/docs/reliability.md

run_faults=0
fuzz_seconds=""
while [ $# -gt 0 ]; do
    case $1 in
    --faults) run_faults=1 ;;
    --fuzz)
        fuzz_seconds=$2
        shift
        ;;
    *)
        echo "usage: $0 [--faults] [--fuzz SECONDS]" >&2
        exit 2
        ;;
    esac
    shift
done

if [ -n "$fuzz_seconds" ]; then
    make --no-print-directory fuzz FUZZ_SECONDS="$fuzz_seconds" || true
fi

if [ $run_faults = 1 ]; then
    mkdir -p "$(dirname "$RESULTS")" "$BUILD/faults"
    : >"$RESULTS"
    mode=full
    [ "${NOLK_FAULTS_QUICK:-0}" = 1 ] && mode=quick
    for script in kill_save links replace_tree write_errors hostile_open settings instance; do
        case $script in
        kill_save | links | replace_tree) args=("$BUILD/bin/nolk-text") ;;
        *) args=("$BUILD/bin" "$BUILD/faults") ;;
        esac
        start=$(date +%s)
        before=$(wc -l <"$RESULTS")
        FAULT_RESULTS=$RESULTS bash "tests/faults/$script.sh" "${args[@]}" >"$BUILD/faults/$script.log" 2>&1 || true
        # A script that died before its count is a group with no case survived.
        [ "$(wc -l <"$RESULTS")" -gt "$before" ] || printf '%s\t1\t0\n' "$script" >>"$RESULTS"
        sed -i "\$s/\$/\t$mode\t$(($(date +%s) - start))/" "$RESULTS"
        echo "$(tail -n1 "$RESULTS")"
    done
fi

# The fault table of the report in place, with the commit it was made from, for a report made
# where no fault run was recorded.
PREVIOUS_FAULTS=""
if [ -f "$OUT" ] && grep -q '^| `kill_save`' "$OUT"; then
    made=$(sed -n 's/.* UTC from commit \([0-9a-f]*\).*/\1/p; s/.*from commit \([0-9a-f]*\) on.*/\1/p' "$OUT" | head -n1)
    from=$(grep -m1 -o 'on [0-9-]* [0-9:]* UTC' "$OUT" | sed 's/^on //')
    [ -z "$from" ] && from=$(grep -m1 -o '[0-9]\{4\}-[0-9-]* [0-9:]* UTC' "$OUT")
    carried=$(grep -m1 '^(No fault run in' "$OUT" || true)
    [ -n "$carried" ] ||
        carried="(No fault run in \`$BUILD\` for this report: the table of the report made ${from:-earlier}${made:+ from commit $made}.)"
    PREVIOUS_FAULTS="$carried

$(awk '/^\| group \|/ { on = 1 } /^## Bugs found/ { on = 0 } on' "$OUT" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')"
fi

{
    echo "# Reliability"
    echo
    echo "Made by \`scripts/reliability-report.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC') from commit" \
        "$(git rev-parse --short HEAD) on $(nproc) cores. Re-run it after \`make fuzz\`, \`make" \
        "test-sanitize\` or with \`--faults\` to bring the figures up to date."
    echo
    echo "## Fuzzing"
    echo
    echo "libFuzzer targets of \`tests/fuzz/\` (\`make fuzz\`), each input limited to 1 s and 2 GB."
    echo "Executions are the sum of every run of \`make fuzz\` kept in \`docs/fuzz-runs.tsv\` (any"
    echo "machine, any commit); open findings are the inputs left in \`$FUZZ_BUILD/fuzz-findings/\`."
    echo
    echo "| target | executions | last rate (exec/s) | open findings |"
    echo "|---|---:|---:|---:|"
    for binary in "$FUZZ_BUILD"/fuzz/fuzz_*; do
        [ -x "$binary" ] || continue
        name=$(basename "$binary")
        read -r total rate < <(awk -F'\t' -v t="$name" \
            '$3 == t { s += $4; r = $5 } END { printf "%d %d\n", s, r }' "$ROOT/docs/fuzz-runs.tsv" 2>/dev/null ||
            echo "0 0")
        open=$(find "$FUZZ_BUILD/fuzz-findings" -name "$name-*" 2>/dev/null | wc -l)
        printf '| `%s` | %s | %s | %s |\n' "$name" "$total" "$rate" "$open"
    done
    echo
    echo "## Sanitizers"
    echo
    log=$SANITIZE_BUILD/Testing/Temporary/LastTest.log
    if [ -f "$log" ]; then
        total=$(grep -c '^[0-9]*/[0-9]* Test: ' "$log" || true)
        passed=$(grep -c '^Test Passed' "$log" || true)
        failed=$((total - passed))
        scope="the core's and nolk-text's tests (\`make test-sanitize-core\`)"
        grep -q '^[0-9]*/[0-9]* Test: e2e\.' "$log" && scope="the whole suite (\`make test-sanitize\`)"
        echo "Address and undefined-behaviour sanitizers (\`NOLK_SANITIZE=ON\`, no recovery), last run" \
            "$(sed -n 's/^Start testing: //p' "$log" | head -n1) – $(sed -n 's/^End testing: //p' "$log" | tail -n1):" \
            "$scope, $total tests, $passed passed, $failed failed."
        if [ "$failed" -gt 0 ]; then
            echo
            sed -n 's/^[0-9]*:\(.*\)/- `\1`/p' "$SANITIZE_BUILD/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
        fi
    else
        echo "No sanitized run in \`$SANITIZE_BUILD\` yet."
    fi
    supp=$(grep -cv '^\s*\(#\|$\)' tests/sanitize/lsan.supp 2>/dev/null || true)
    echo "Suppressions in use: ${supp:-0} (\`tests/sanitize/lsan.supp\`)."
    echo
    echo "## Fault suite"
    echo
    echo "\`tests/faults/\`: the real \`nolk\` and \`nolk-text\` on real files; each case checks what must"
    echo "hold afterwards (see the head of each script). \`make test\` runs the small size"
    echo "(\`NOLK_FAULTS_QUICK=1\`); the figures below are from the last \`--faults\` run."
    echo
    if [ -s "$RESULTS" ]; then
        echo "| group | cases | survived | size | seconds |"
        echo "|---|---:|---:|---|---:|"
        awk -F'\t' '{ printf "| `%s` | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5; c += $2; s += $3 }
            END { printf "| all | %d | %d | | |\n", c, s }' "$RESULTS"
        if [ -f "$BUILD/faults/kill_save.log" ]; then
            echo
            echo "Kills of the last run:"
            echo
            grep -E '^(seed|writing|atomic|in-place|kills)' "$BUILD/faults/kill_save.log" | sed 's/^/    /'
        fi
    elif [ -n "$PREVIOUS_FAULTS" ]; then
        # No fault run in this build folder: the last report's table stands, marked as such.
        echo "$PREVIOUS_FAULTS"
    else
        echo "No fault run recorded yet (\`scripts/reliability-report.sh --faults\`)."
    fi
    echo
    echo "## Bugs found and fixed"
    echo
    echo "| found by | fault | fix | regression case |"
    echo "|---|---|---|---|"
    awk -F'\t' 'NR > 1 && $0 != "" { printf "| %s | %s | %s | %s |\n", $1, $2, $3, $4 }' tests/faults/bugs.tsv
} >"$OUT"
echo "written: $OUT"
