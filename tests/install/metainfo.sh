#!/usr/bin/env bash
# The AppStream data: valid offline, pointing at the desktop entry and the version built.
set -euo pipefail
SOURCE=$1 BUILD=$2
META=$BUILD/dist/org.example.nolk.metainfo.xml
fail() { echo "FAIL: $*" >&2; exit 1; }

appstreamcli validate --no-net --pedantic "$META" || fail "appstreamcli found faults"
version=$(sed -n 's/^project(nolk VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
grep -q "<release version=\"$version\"" "$META" || fail "no release $version"
grep -q '<launchable type="desktop-id">nolk.desktop</launchable>' "$META" || fail "no launchable"
grep -q '<summary xml:lang="ru">' "$META" || fail "no Russian summary"
echo "1 passed, 0 failed"
