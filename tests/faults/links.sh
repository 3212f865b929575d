#!/usr/bin/env bash
# Saving through links and shared files with nolk-text convert, which writes as the editor saves:
# a symbolic link and a chain of them stay links and their last target takes the text; a loop is
# refused with a message and nothing is made; a hard-linked file and (as root) a file of another
# owner keep their inode, names, owner, group and mode; no file of the program's own is left.
#
#   links.sh NOLK_TEXT
set -euo pipefail

TOOL=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$(dirname "$0")/lib.sh"
export XDG_CACHE_HOME="$WORK/cache" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
D="$WORK/d"
OTHER="$WORK/other"

printf 'Привет,\r\nмир' | iconv -f UTF-8 -t CP1251 >"$WORK/old"
printf 'Привет,\r\nмир' >"$WORK/new"

# A fresh folder with doc.txt holding the old text.
fresh() {
    rm -rf "$D" "$OTHER"
    mkdir -p "$D" "$OTHER"
    cp "$WORK/old" "$D/doc.txt"
}

save() {
    "$TOOL" convert --from 1251 --to 65001 "$1" "$1"
}

holds_new() {
    cmp -s "$1" "$WORK/new"
}

# Only the given names are in the folder (no temporary or backup file left).
only() {
    local folder=$1
    shift
    [ "$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ')" ]
}

link_case() {
    fresh
    ln -s ../d/doc.txt "$OTHER/link.txt"
    save "$OTHER/link.txt" && [ -L "$OTHER/link.txt" ] && [ "$(readlink "$OTHER/link.txt")" = ../d/doc.txt ] &&
        holds_new "$D/doc.txt" && only "$D" doc.txt && only "$OTHER" link.txt
}
check "symbolic link: stays a link, its target takes the text" link_case

chain_case() {
    fresh
    ln -s "$D/doc.txt" "$OTHER/one.txt"
    ln -s one.txt "$OTHER/two.txt"
    ln -s "$OTHER/two.txt" "$D/three.txt"
    save "$D/three.txt" && [ -L "$D/three.txt" ] && [ -L "$OTHER/two.txt" ] && [ -L "$OTHER/one.txt" ] &&
        holds_new "$D/doc.txt" && only "$D" doc.txt three.txt && only "$OTHER" one.txt two.txt
}
check "chain of three links: every link stays, the last target takes the text" chain_case

loop_case() {
    fresh
    ln -s b.txt "$D/a.txt"
    ln -s a.txt "$D/b.txt"
    local err
    if err=$("$TOOL" convert --from 1251 --to 65001 "$D/doc.txt" "$D/a.txt" 2>&1); then
        echo "a link loop was written" >&2
        return 1
    fi
    [[ "$err" == *[А-Яа-я]* ]] || {
        echo "no Russian message: $err" >&2
        return 1
    }
    [ "$(readlink "$D/a.txt")" = b.txt ] && [ "$(readlink "$D/b.txt")" = a.txt ] &&
        only "$D" a.txt b.txt doc.txt && cmp -s "$D/doc.txt" "$WORK/old"
}
check "link loop: refused with a message, the links as they were, nothing made" loop_case

dangling_case() {
    fresh
    ln -s missing.txt "$D/dangling.txt"
    "$TOOL" convert --from 1251 --to 65001 "$D/doc.txt" "$D/dangling.txt" && [ -L "$D/dangling.txt" ] &&
        holds_new "$D/missing.txt" && only "$D" dangling.txt doc.txt missing.txt
}
check "link to a missing file: the file is made where the link points" dangling_case

hard_case() {
    fresh
    ln "$D/doc.txt" "$OTHER/second.txt"
    local inode
    inode=$(stat -c %i "$D/doc.txt")
    save "$D/doc.txt" && [ "$(stat -c '%i %h' "$D/doc.txt")" = "$inode 2" ] && holds_new "$OTHER/second.txt" &&
        only "$D" doc.txt && only "$OTHER" second.txt && [ -z "$(ls -A "$XDG_CACHE_HOME" 2>/dev/null)" ]
}
check "hard link: same inode, both names show the text, no backup left" hard_case

if [ -n "$OTHER_OWNER" ]; then
    owner_case() {
        fresh
        chown "$OTHER_OWNER:nogroup" "$D/doc.txt"
        chmod 640 "$D/doc.txt"
        local before
        before=$(stat -c '%i %U %G %a' "$D/doc.txt")
        save "$D/doc.txt" && [ "$(stat -c '%i %U %G %a' "$D/doc.txt")" = "$before" ] &&
            holds_new "$D/doc.txt" && only "$D" doc.txt
    }
    check "file of another owner (nobody): inode, owner, group and mode kept" owner_case
else
    echo "skipped: file of another owner (needs root)"
fi

finish links
