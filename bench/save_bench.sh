#!/usr/bin/env bash
# Saving a 100 MB document beside iconv: time from nolk-bench, peak memory of each case alone.
set -euo pipefail
BUILD=${1:-build}
BENCH="$BUILD/bin/nolk-bench"
[ -x "$BENCH" ] || { echo "save_bench: $BENCH is not built"; exit 0; }
echo "== saving 100 MB: time (encode, write, fsync, rename) beside iconv into a synced file"
"$BENCH" --benchmark_filter='BM_SaveFile|BM_IconvToFile' --benchmark_min_time=1x 2>/dev/null ||
    "$BENCH" --benchmark_filter='BM_SaveFile|BM_IconvToFile'
echo "== peak memory (kB) of each case run alone; the baseline only builds the text"
peak() {
    /usr/bin/time -f "%M" "$BENCH" --benchmark_filter="^$1(/real_time)?\$" >/dev/null 2>/tmp/save_bench_time.$$ || true
    tail -n 1 /tmp/save_bench_time.$$
}
printf "%-28s %s\n" "BM_SaveBaseline" "$(peak BM_SaveBaseline)"
for page in Utf8 Win1251 Utf16Le; do
    printf "%-28s %s\n" "BM_SaveFile/$page" "$(peak "BM_SaveFile/$page")"
done
source=$(mktemp)
{ yes "Строка номер N документа: текст для сохранения, and some English words as well." || true; } |
    head -n 1150000 >"$source"
for to in UTF-8 CP1251 UTF-16LE; do
    /usr/bin/time -f "%M" iconv -f UTF-8 -t "$to" -o "$source.out" "$source" 2>/tmp/save_bench_time.$$
    printf "%-28s %s\n" "iconv -t $to" "$(tail -n 1 /tmp/save_bench_time.$$)"
done
rm -f "$source" "$source.out"
rm -f /tmp/save_bench_time.$$
