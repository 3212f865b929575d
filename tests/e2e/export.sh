#!/usr/bin/env bash
# `nolk --export` without a display while an editor runs: HTML that parses and shows the
# keyword colour in a browser, RTF that gives the text back, and the running editor left alone.
source "$(dirname "$0")/lib.sh"
start_x

"$APP/nolk" &
PIDS+=($!)
wait_for 20 main_window || fail "the main window did not appear"
WID=$(main_window)
TITLE=$(window_title "$WID")

SOURCE="$WORK/пример.cpp"
cat > "$SOURCE" <<'CPP'
// Пример: вывод строки & <символов> "в кавычках"
#include <cstdio>

int main(int argc, char** argv) {
    const char* greeting = "Привет, мир";
    for (int i = 0; i < argc; ++i)
        if (argv[i] != nullptr)
            return static_cast<int>(sizeof(greeting));
    return 0;
}
CPP

# No display for the export, and no hand-over to the editor that runs.
env -u DISPLAY -u WAYLAND_DISPLAY "$APP/nolk" --export html "$SOURCE" "$WORK/out.htm" ||
    fail "the HTML export failed"
env -u DISPLAY -u WAYLAND_DISPLAY "$APP/nolk" --export rtf "$SOURCE" "$WORK/out.rtf" ||
    fail "the RTF export failed"
[[ "$(window_title "$WID")" == "$TITLE" ]] || fail "the running editor took the file"
kill -0 "${PIDS[0]}" || fail "the running editor ended"
cp "$WORK/out.htm" "$WORK/out.rtf" "$OUT_DIR/"

# Well-formed, and valid XHTML 1.0 Strict against the local copy of its DTD.
xmllint --noout --valid --nonet "$WORK/out.htm" || fail "the HTML is not valid XHTML"
grep -q '<title>пример</title>' "$WORK/out.htm" || fail "the title is not the file's name"

# unrtf's HTML keeps the Cyrillic that its text output shows as "?"; it drops the character
# after each "\uN?", so the words are looked for, not whole lines.
unrtf --html "$WORK/out.rtf" 2>/dev/null > "$WORK/rtf.html" || fail "unrtf cannot read the RTF"
python3 - "$SOURCE" "$WORK/rtf.html" <<'PY' || fail "the RTF does not give the text back"
import html, re, sys
source = open(sys.argv[1], encoding="utf-8").read()
page = open(sys.argv[2], encoding="utf-8", errors="replace").read()
body = page[page.find("<body"):]
if not re.search(r'<font color="#0000ff"><b>int</b>', body):
    sys.exit("the keywords are not blue and bold")
text = html.unescape(re.sub(r"<[^>]*>", "", body))
for word in re.findall(r"\w+", source):
    if word not in text:
        sys.exit(f"missing: {word!r}")
PY

CHROMIUM=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$CHROMIUM" ]; then
    echo "chromium is not installed: the rendering check is skipped"
    echo "1 passed, 0 failed"
    exit 0
fi
KEYWORD=$(sed -n 's/^\.reservedword { color: \(#[0-9A-F]\{6\}\);.*/\1/p' "$WORK/out.htm")
[ -n "$KEYWORD" ] || fail "the style sheet has no keyword colour"
env -u DISPLAY timeout 60 "$CHROMIUM" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$WORK/chromium" --window-size=900,400 \
    --screenshot="$WORK/shot.png" "file://$WORK/out.htm" >/dev/null 2>&1 ||
    fail "chromium could not render the page"
cp "$WORK/shot.png" "$OUT_DIR/export_html.png"
convert "$WORK/shot.png" -format %c histogram:info:- > "$WORK/histogram.txt"
python3 - "$KEYWORD" "$WORK/histogram.txt" <<'PY' || fail "the keyword colour is not on the page"
import re, sys
want = tuple(int(sys.argv[1][i:i + 2], 16) for i in (1, 3, 5))
near = 0
for line in open(sys.argv[2]):
    m = re.match(r"\s*(\d+):.*#([0-9A-Fa-f]{6})", line)
    if m:
        rgb = tuple(int(m.group(2)[i:i + 2], 16) for i in (0, 2, 4))
        if max(abs(a - b) for a, b in zip(rgb, want)) <= 24:
            near += int(m.group(1))
print(f"pixels in the keyword colour {sys.argv[1]}: {near}")
sys.exit(0 if near >= 40 else 1)
PY
echo "1 passed, 0 failed"
