#!/usr/bin/env bash
# Find in files over ~20 000 files (~330 MB) beside rg -F (its default threads and -j1) and grep -rF,
# all on the same files.
set -euo pipefail
BUILD=${1:-build}
TOOL="$BUILD/bin/nolk-text"
[ -x "$TOOL" ] || { echo "find_bench: $TOOL is not built"; exit 0; }
TREE=${FIND_BENCH_TREE:-/tmp/nolk-find-bench-tree}
if [ ! -f "$TREE/.complete" ]; then
    rm -rf "$TREE"
    python3 - "$TREE" <<'PY'
import os, random, sys
random.seed(11)
root = sys.argv[1]
english = ("the quick brown fox jumps over lazy dog editor text file window search result line "
           "value return function class struct static const int char buffer index count").split()
russian = ("съешь же ещё этих мягких французских булок да выпей чаю поиск строка файл окно "
           "текст значение результат редактор каталог замена").split()
def lines(words, n, rare):
    out = []
    for _ in range(n):
        picked = [random.choice(words) for _ in range(random.randint(4, 14))]
        if random.random() < 0.004:
            picked[random.randrange(len(picked))] = rare
        out.append(" ".join(picked))
    return out
pools = {"en": lines(english, 4000, "Sherlock"), "ru": lines(russian, 4000, "Холмс")}
total = 0
for i in range(20000):
    folder = os.path.join(root, f"d{i % 20}", f"e{i // 20 % 10}")
    os.makedirs(folder, exist_ok=True)
    kind = "ru" if i % 10 < 3 else "en"
    size = 3_000_000 if i % 1000 == 999 else int(random.lognormvariate(9.3, 0.8))
    text, n = [], 0
    while n < size:
        line = random.choice(pools[kind])
        text.append(line)
        n += len(line.encode()) + 1
    body = "\n".join(text) + "\n"
    data = body.encode("cp1251") if i % 10 == 9 else body.encode()
    with open(os.path.join(folder, f"f{i}.txt"), "wb") as f:
        f.write(data)
    total += len(data)
open(os.path.join(root, ".complete"), "w").close()
print(f"find_bench: made {total // 1_000_000} MB in 20000 files under {root}")
PY
fi
# Best of three wall times in milliseconds.
best_ms() {
    local best=999999 start ms
    for _ in 1 2 3; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        ms=$((($(date +%s%N) - start) / 1000000))
        ((ms < best)) && best=$ms
    done
    echo "$best"
}
seconds() { printf "%d.%03d" $(($1 / 1000)) $(($1 % 1000)); }
# One row: nolk-text, rg, rg -j1, grep -r, nolk-text / rg, then the case (last: it may be Cyrillic).
# shellcheck disable=SC2086 # the commands are passed as word lists
row() {
    local label=$1 n r r1 g
    n=$(best_ms $2)
    r=$(best_ms $3)
    r1=$(best_ms $3 -j1)
    g=$(best_ms $4)
    printf "%9s %9s %9s %9s %8s  %s\n" "$(seconds "$n")" "$(seconds "$r")" "$(seconds "$r1")" \
        "$(seconds "$g")" "$(awk -v a="$n" -v b="$r" 'BEGIN { printf "%.2f", a / b }')" "$label"
}
cat "$TREE"/d*/e*/* >/dev/null # warm the page cache
echo "== find in files: $(find "$TREE" -type f -name '*.txt' | wc -l) files, $(du -sm "$TREE" | cut -f1) MB," \
    "files over 1 MiB included everywhere, $(nproc) processors; best of 3, seconds"
printf "%9s %9s %9s %9s %8s  %s\n" "nolk-text" "rg" "rg -j1" "grep -r" "nolk/rg" "case"
NOLK="$TOOL find --all-sizes"
for word in Sherlock Холмс; do
    row "$word" "$NOLK --case $TREE $word" "rg -F -n $word $TREE" "grep -rF -n $word $TREE"
    row "$word, ignoring case" "$NOLK $TREE $word" "rg -F -n -i $word $TREE" \
        "grep -rF -n -i $word $TREE"
    row "$word, whole words" "$NOLK --case --words $TREE $word" "rg -F -n -w $word $TREE" \
        "grep -rFw -n $word $TREE"
done
