#!/usr/bin/env bash
# The file tree on a folder of 100 000 entries (5 000 of them folders), offscreen.
set -euo pipefail
BUILD=${1:-build}
TOOL="$BUILD/bin/nolk-tree-bench"
[ -x "$TOOL" ] || { echo "tree_bench: $TOOL is not built"; exit 0; }
DATA=${NOLK_BENCH_DIR:-/tmp}/nolk-tree-bench-100k
if [ ! -e "$DATA/.complete" ]; then
    rm -rf "$DATA"
    mkdir -p "$DATA"
    (cd "$DATA" && seq -f 'folder %05g' 0 20 99999 | xargs -d '\n' mkdir &&
        seq -f 'файл %05g.txt' 1 100000 | awk 'NR % 20 != 0' | xargs -d '\n' touch)
    touch "$DATA/.complete"
fi
export LC_ALL=ru_RU.UTF-8
for _ in 1 2 3; do
    QT_QPA_PLATFORM=offscreen "$TOOL" "$DATA"
done
