#!/usr/bin/env bash
# Opening big files through the real open path, beside a bare-editor floor and iconv.
set -euo pipefail
BUILD=${1:-build}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export QT_QPA_PLATFORM=offscreen
python3 - "$DATA" <<'PY'
import random, sys
random.seed(7)
words = ("съешь же ещё этих мягких французских булок да выпей чаю "
         "the quick brown fox jumps over the lazy dog editor text file").split()
out = open(sys.argv[1] + "/utf8.txt", "w", encoding="utf-8")
size = 0
while size < 100_000_000:
    line = " ".join(random.choice(words) for _ in range(11))[:72]
    out.write(line + "\n")
    size += len(line.encode()) + 1
out.close()
cpp = open(sys.argv[1] + "/big.cpp", "w")
i = 0
size = 0
while size < 20_000_000:
    line = f"int function{i}(int value) {{ return value * {i % 97}; }} // note {i}\n"
    cpp.write(line)
    size += len(line)
    i += 1
cpp.close()
PY
iconv -f UTF-8 -t WINDOWS-1251 "$DATA/utf8.txt" > "$DATA/cp1251.txt"
{ printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$DATA/utf8.txt"; } > "$DATA/utf16.txt"
"$BUILD/bin/nolk-floor-bench" "$DATA/utf8.txt"
for file in utf8.txt cp1251.txt utf16.txt big.cpp; do
    "$BUILD/bin/nolk-open-bench" "$DATA/$file"
done
start=$(date +%s%N)
iconv -f WINDOWS-1251 -t UTF-8 "$DATA/cp1251.txt" > /dev/null
echo -e "iconv\tcp1251.txt\t$(( ($(date +%s%N) - start) / 1000000 )) ms"
