#!/usr/bin/env bash
# Both manual pages, in English and in Russian, render without a warning, and nolk-text's pages
# cover every command, option and function its --help lists.
set -euo pipefail
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_DISABLE_SECCOMP=1

for page in nolk nolk-text ru/nolk ru/nolk-text; do
    out=$WORK/${page//\//-}
    man --warnings -l "$BUILD/dist/man/$page.1" >"$out.txt" 2>"$out.err" ||
        fail "man could not render $page.1: $(cat "$out.err")"
    [ ! -s "$out.err" ] || fail "$page.1 has warnings: $(cat "$out.err")"
    # The compressed page that is installed is the same page.
    cmp -s <(gzip -dc "$BUILD/dist/man/$page.1.gz") "$BUILD/dist/man/$page.1" ||
        fail "$page.1.gz is stale"
done
grep -q '^NAME' "$WORK/nolk.txt" && grep -q 'SEE ALSO' "$WORK/nolk.txt" || fail "nolk.1 lacks sections"
grep -q '^ИМЯ' "$WORK/ru-nolk.txt" || fail "the Russian nolk.1 lacks its sections"

# The help's words as the page shows them (man renders \- as a plain '-').
HELP=$("$BUILD/bin/nolk-text" --help)
for word in $(grep -o -- '--[a-z-]*' <<<"$HELP" | sort -u) detect convert find func \
    $(grep -o 'translit .*filename' <<<"$HELP"); do
    for out in nolk-text ru-nolk-text; do
        grep -q -- "$word" "$WORK/$out.txt" || fail "$out.1 does not mention $word"
    done
done
echo "1 passed, 0 failed"
