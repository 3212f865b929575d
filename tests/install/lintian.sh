#!/usr/bin/env bash
# lintian on the package: no error; its warnings are printed for the record.
set -euo pipefail
BUILD=$1
deb=$(ls "$BUILD"/package/nolk_*.deb)
lintian --allow-root --tag-display-limit 0 --display-info --fail-on error "$deb" ||
    { echo "FAIL: lintian reports errors" >&2; exit 1; }
echo "1 passed, 0 failed"
