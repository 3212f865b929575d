#!/usr/bin/env bash
# The editor's search in big documents: replace all of a word with a million occurrences in
# 50 MB, and F3 over 100 MB to a text at its end; sed and grep on the same files beside them.
# Then find in files over one long line with many results.
set -euo pipefail
BUILD=${1:-build}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export QT_QPA_PLATFORM=offscreen
python3 - "$DATA" <<'PY'
import random, sys
random.seed(11)
filler = ("съешь же ещё этих мягких французских булок да выпей чаю "
          "quick brown fox jumps over lazy dog editor").split()
def line():
    words = ["the"]
    while len(" ".join(words).encode()) < 48:
        words.append(random.choice(filler))
    random.shuffle(words)
    return " ".join(words) + "\n"
lines = [line() for _ in range(4096)]
with open(sys.argv[1] + "/replace.txt", "w", encoding="utf-8") as out:
    for i in range(1_000_000):
        out.write(lines[i % 4096])
import os
os.makedirs(sys.argv[1] + "/longline")
with open(sys.argv[1] + "/longline/a.txt", "w") as out:
    out.write("a " * 25600 + "\n")
block = "".join(lines).replace("the", "тот")
with open(sys.argv[1] + "/find.txt", "w", encoding="utf-8") as out:
    out.write("начало стога\n")
    size = 0
    while size < 100_000_000:
        out.write(block)
        size += len(block.encode())
    out.write("иголка в стоге сена\n")
PY
ms() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
echo "== replace all: 1 000 000 × \"the\" in $(( $(stat -c %s "$DATA/replace.txt") >> 20 )) MiB"
"$BUILD/bin/nolk-find-doc-bench" replace "$DATA/replace.txt" the THE
start=$(date +%s%N); sed 's/the/THE/g' "$DATA/replace.txt" > /dev/null
echo -e "sed s/the/THE/g\t$(ms "$start") ms"
echo "== F3 to the last line of $(( $(stat -c %s "$DATA/find.txt") >> 20 )) MiB"
"$BUILD/bin/nolk-find-doc-bench" find "$DATA/find.txt" "иголка" "начало"
start=$(date +%s%N); grep -m1 -b -F "иголка" "$DATA/find.txt" > /dev/null
echo -e "grep -m1 -F\t$(ms "$start") ms"
start=$(date +%s%N); grep -m1 -b -i -F "Иголка" "$DATA/find.txt" > /dev/null
echo -e "grep -m1 -i -F\t$(ms "$start") ms"
echo "== find in files: one 50 KB line with 25 600 results, into the results tree and as text"
"$BUILD/bin/nolk-find-doc-bench" files "$DATA/longline" a
start=$(date +%s%N); "$BUILD/bin/nolk-text" find "$DATA/longline" a > /dev/null
echo -e "nolk-text find\t$(ms "$start") ms"
start=$(date +%s%N); grep -o -F a "$DATA/longline/a.txt" | wc -l > /dev/null
echo -e "grep -o -F | wc -l\t$(ms "$start") ms"
