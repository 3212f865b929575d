#!/usr/bin/env bash
# Replace in files (nolk-text find --replace, the search panel's run) over a hostile tree:
# binaries, a FIFO, a socket, device nodes (as root), unreadable files, link loops, a 2 GB
# sparse file, names with a line break and with bytes that are no UTF-8. The run must end in
# time, every file must hold what it held with only the searched text replaced, and every entry
# that is no regular file must be as it was (a binary may be skipped whole; unreadable files are
# skipped silently, as the search panel does). As root the tool runs as nobody.
#
#   replace_tree.sh NOLK_TEXT
set -uo pipefail

TOOL=$(realpath "$1")
WORK=$(mktemp -d)
trap 'chmod -R u+rwx "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
source "$(dirname "$0")/lib.sh"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
T="$WORK/tree"
mkdir -p "$T/sub/deeper" "$T/closed"

# Plain files with the text, in UTF-8, 1251 and with odd names.
printf 'one needle\r\ntwo needle needle\r\n' >"$T/a.txt"
printf 'нет иголки\nneedle в 1251\n' | iconv -f UTF-8 -t CP1251 >"$T/sub/cp1251.txt"
printf 'needle\n' >"$T/sub/deeper/b.log"
printf 'name with a\nline break: needle' >"$T/sub/new"$'\n'"line.txt"
printf 'bytes \xff\xfe in the name: needle' >"$T/sub/"$'\xff\xfe'"bad.txt"
# Binaries: a program, and bytes of every value around the text.
cp "$(command -v ls)" "$T/ls.bin"
python3 - "$T/all_bytes.bin" <<'PY'
import sys
data = bytes(range(256)) * 64
with open(sys.argv[1], "wb") as out:
    out.write(data[:5000] + b"needle" + data[5000:] + b"\x00needle\x00")
PY
# Not regular files.
mkfifo "$T/fifo"
python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$T/socket"
ln -s loop_b "$T/loop_a"
ln -s loop_a "$T/loop_b"
ln -s .. "$T/sub/up"
ln -s "$T" "$T/sub/deeper/root"
if [ "$(id -u)" -eq 0 ]; then
    mknod -m 666 "$T/zero" c 1 5
    mknod -m 666 "$T/null" c 1 3
    mknod -m 666 "$T/random" c 1 8
fi
# Unreadable to the tool.
printf 'secret needle' >"$T/closed/secret.txt"
printf 'needle' >"$T/unreadable.txt"
# Large: 2 GB, sparse, with the text at its end.
truncate -s $((2 * 1024 * 1024 * 1024 - 7)) "$T/sparse.bin"
printf 'needle\n' >>"$T/sparse.bin"

give "$WORK"
chmod 000 "$T/unreadable.txt" "$T/closed"

# What every entry must hold afterwards: regular files with the text replaced where the tool may
# read them (the sparse file and the unreadable ones unchanged), everything else as it was.
BEFORE=$(tree_state "$T")
python3 - "$T" "$WORK/expected" <<'PY'
import hashlib, os, sys
root, out = sys.argv[1], sys.argv[2]
with open(out, "wb") as f:
    for folder, dirs, files in os.walk(os.fsencode(root)):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.islink(path) or not os.path.isfile(path) or os.path.getsize(path) > 100_000_000:
                continue
            if name in (b"unreadable.txt", b"secret.txt"):
                continue
            data = open(path, "rb").read()
            # A binary may be left out of the search; a text file must take the replacement.
            sums = {hashlib.md5(data.replace(b"needle", b"REPLACE")).hexdigest()}
            if name.endswith(b".bin"):
                sums.add(hashlib.md5(data).hexdigest())
            f.write(path + b"\0" + b" ".join(s.encode() for s in sums) + b"\0")
PY

run_find() {
    timeout 300 "${AS_USER[@]}" "$TOOL" find --replace REPLACE "$@" "$T" needle >"$WORK/out" 2>"$WORK/err"
    local code=$?
    [ $code -ne 124 ] || {
        echo "replace in files did not end in 300 s" >&2
        return 1
    }
    [ $code -le 1 ] || {
        echo "exit code $code: $(head -c 500 "$WORK/err")" >&2
        return 1
    }
}

replaced_as_expected() {
    python3 - "$WORK/expected" <<'PY'
import hashlib, sys
items = open(sys.argv[1], "rb").read().split(b"\0")[:-1]
bad = 0
for path, digest in zip(items[::2], items[1::2]):
    if hashlib.md5(open(path, "rb").read()).hexdigest().encode() not in digest.split(b" "):
        print("not as expected:", path, file=sys.stderr)
        bad += 1
sys.exit(bad != 0)
PY
}

# Everything that is not a regular file the tool could read is as it was.
others_unchanged() {
    diff <(echo "$BEFORE" | grep -v -e '|regular file ' -e '^\./sparse.bin|' ) \
        <(tree_state "$T" | grep -v -e '|regular file ' -e '^\./sparse.bin|') >&2 &&
        [ "$(echo "$BEFORE" | grep -e '^./unreadable.txt|' -e '^./sparse.bin|')" = \
            "$(tree_state "$T" | grep -e '^./unreadable.txt|' -e '^./sparse.bin|')" ]
}

start=$(date +%s)
check "replace in files over the hostile tree ends" run_find
echo "run: $(($(date +%s) - start)) s; last line: $(tail -n1 "$WORK/out")"
check "every readable file holds its old bytes with only the text replaced" replaced_as_expected
check "FIFO, socket, devices, links, loops, unreadable and sparse files as they were" others_unchanged
check "the replaced names are reported, the odd names among them" \
    grep -q 'line break: REPLACE\|new' "$WORK/out"
# Mostly NUL bytes, it may be taken for a binary and left out; if it is searched, only its end
# changes.
sparse_kept() {
    local size tail
    size=$(stat -c %s "$T/sparse.bin")
    tail=$(tail -c 7 "$T/sparse.bin" | tr -d '\0')
    { [ "$size" -eq $((2 * 1024 * 1024 * 1024)) ] && [ "$tail" = needle ]; } ||
        { [ "$size" -eq $((2 * 1024 * 1024 * 1024 + 1)) ] && [ "$tail" = REPLACE ]; }
}
[ "$QUICK" = 1 ] || {
    # By hand the 2 GB file is searched too.
    start=$(date +%s)
    check "with every size: the run ends" run_find --all-sizes
    echo "run with every size: $(($(date +%s) - start)) s"
    check "with every size: the sparse file as it was, or with only its text replaced" sparse_kept
}
finish replace_tree
