#!/usr/bin/env bash
# Builds the Debian package the way `make package` does, into BUILD/package/.
set -euo pipefail
BUILD=$1
rm -rf "$BUILD/package"
cpack --config "$BUILD/CPackConfig.cmake" -B "$BUILD/package" >"$BUILD/package.log" 2>&1 ||
    { cat "$BUILD/package.log"; echo "FAIL: cpack failed" >&2; exit 1; }
deb=$(ls "$BUILD"/package/nolk_*.deb)
dpkg-deb --info "$deb"
echo "1 passed, 0 failed"
