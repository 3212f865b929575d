#!/usr/bin/env bash
# Exporting a 20 MB C++ source from the editor (HTML and RTF) against the time the editor's
# lexer takes to colour it, then the whole `nolk --export` run of the same file.
set -euo pipefail
BUILD=${1:-build}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export QT_QPA_PLATFORM=offscreen
python3 - "$DATA/big.cpp" <<'PY'
import sys
out = open(sys.argv[1], "w", encoding="utf-8")
size, i = 0, 0
while size < 20_000_000:
    block = (f"// Функция {i}: сумма <a> & \"b\"\n"
             f"static int function{i}(int value, const char* name) {{\n"
             f"    if (value > {i % 97} && name != nullptr)\n"
             f"        return value * {i % 89} + sizeof(\"строка {i}\");\n"
             f"    return 0;\n"
             f"}}\n")
    out.write(block)
    size += len(block.encode())
    i += 1
out.close()
PY
"$BUILD/bin/nolk-export-doc-bench" "$DATA/big.cpp"
# A copy of the program, so the command line reads no settings but its own.
mkdir "$DATA/program"
cp "$BUILD/bin/nolk" "$DATA/program/"
for format in html rtf; do
    start=$(date +%s%N)
    "$DATA/program/nolk" --export "$format" "$DATA/big.cpp" "$DATA/out.$format"
    echo -e "nolk --export $format\tbig.cpp\t$(( ($(date +%s%N) - start) / 1000000 )) ms whole run"
done
