#!/usr/bin/env bash
# Runs every benchmark of the build folder given (default build/) and prints their figures.
set -euo pipefail
BUILD=${1:-build}
cd "$(dirname "$0")/.."
found=0
if [ -x "$BUILD/bin/nolk-bench" ]; then
    found=1
    "$BUILD/bin/nolk-bench" --benchmark_counters_tabular=true
fi
for script in bench/*.sh; do
    [ "$(basename "$script")" = "run.sh" ] && continue
    [ -f "$script" ] || continue
    found=1
    bash "$script" "$BUILD"
done
[ "$found" -eq 1 ] || echo "no benchmarks built"
