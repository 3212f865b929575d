#!/usr/bin/env bash
# A gigabyte of prose in UTF-8, Windows-1251 and UTF-16 LE through the real open path (time and
# peak memory against the file's size), then Ctrl+End, F3 to its last line and a replace all of
# a frequent word in the UTF-8 one with its undo and redo (a big range goes in pieces, with one
# compact undo step), then the other kinds of replace all. Needs about 4 GB of disk (in BIG_BENCH_DIR, else the
# temporary folder); BIG_BENCH_MB sets the size.
set -euo pipefail
BUILD=${1:-build}
MB=${BIG_BENCH_MB:-1024}
DATA=$(mktemp -d "${BIG_BENCH_DIR:-${TMPDIR:-/tmp}}/nolk-big.XXXXXX")
trap 'rm -rf "$DATA"' EXIT
export QT_QPA_PLATFORM=offscreen
python3 - "$DATA" "$MB" <<'PY'
import random, sys
random.seed(5)
words = ("съешь же ещё этих мягких французских булок да выпей чаю "
         "the quick brown fox jumps over the lazy dog editor text file").split()
lines = [" ".join(random.choice(words) for _ in range(11))[:72] + "\n" for _ in range(8192)]
block = "".join(lines).encode()
target = int(sys.argv[2]) << 20
with open(sys.argv[1] + "/utf8.txt", "wb") as out:
    out.write("начало стога\n".encode())
    size = 0
    while size < target:
        out.write(block)
        size += len(block)
    out.write("иголка в стоге сена\n".encode())
PY
iconv -f UTF-8 -t WINDOWS-1251 "$DATA/utf8.txt" > "$DATA/cp1251.txt"
{ printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$DATA/utf8.txt"; } > "$DATA/utf16.txt"
echo "== opening ${MB} MiB of prose (wall time until idle; peak over file size)"
for file in utf8.txt cp1251.txt utf16.txt; do
    size=$(stat -c %s "$DATA/$file")
    out=$("$BUILD/bin/nolk-open-bench" "$DATA/$file")
    peak=$(sed -n 's/.*peak \([0-9]*\) MB.*/\1/p' <<<"$out")
    echo "$out" | cut -f1-5,8
    awk -v p="$peak" -v s="$size" -v f="$file" \
        'BEGIN { printf "%-12s peak %d MB = %.2f x the file (%d MB)\n", f, p, p * 1048576 / s, s / 1048576 }'
done
echo "== the UTF-8 document: Ctrl+End, F3 to the last line"
"$BUILD/bin/nolk-find-doc-bench" find "$DATA/utf8.txt" "иголка" "начало"
echo "== the UTF-8 document: replace all of \"the\", its undo and redo; whole words, expressions"
"$BUILD/bin/nolk-find-doc-bench" replace "$DATA/utf8.txt" the THE
