#!/usr/bin/env bash
# The print engine on a 100 000-line highlighted document.
set -euo pipefail
BUILD=${1:-build}
export QT_QPA_PLATFORM=offscreen
"$BUILD/bin/nolk-print-bench" 100000
