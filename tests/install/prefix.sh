#!/usr/bin/env bash
# cmake --install into a fresh prefix: the layout a desktop expects, and the installed editor
# finds its skins there and keeps its settings in the user's config folder, never beside itself.
E2E=$(cd "$(dirname "$0")/../e2e" && pwd)
BUILD=$2
source "$E2E/lib.sh" "" "$1"
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"

for path in bin/nolk bin/nolk-text share/nolk/skins/Xito.skn share/nolk/snippets \
    share/applications/nolk.desktop share/icons/hicolor/scalable/apps/nolk.svg \
    share/metainfo/org.example.nolk.metainfo.xml share/man/man1/nolk.1.gz \
    share/man/man1/nolk-text.1.gz share/man/ru/man1/nolk.1.gz share/man/ru/man1/nolk-text.1.gz \
    share/bash-completion/completions/nolk-text \
    share/doc/nolk/copyright share/doc/nolk/changelog.gz; do
    [ -e "$PREFIX/$path" ] || fail "$path is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$PREFIX/share/icons/hicolor/${size}x${size}/apps/nolk.png
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}px icon"
done
[ "$(ls "$PREFIX/bin")" = "$(printf 'nolk\nnolk-text')" ] || fail "bin/ holds more: $(ls "$PREFIX/bin")"
# The metainfo with the desktop entry and icon beside it, as software centres read them.
appstreamcli validate-tree --no-net "$PREFIX" || fail "appstreamcli validate-tree found faults"

start_x
printf 'Привет\r\n' >"$WORK/hello.txt"
"$PREFIX/bin/nolk" "$WORK/hello.txt" &
PIDS+=("$!")
wait_for 20 main_window || fail "the installed editor showed no window"
WID=$(main_window)
title_is() { [[ "$(window_title "$WID")" == "$1" ]]; }
wait_for 5 title_is "NOLK - [hello.txt]" || fail "title: $(window_title "$WID")"
sleep 0.5
import -window root "$OUT_DIR/installed_prefix.png"
# The default skin comes from share/nolk/skins: its toolbar colour covers part of the window.
share=$(convert "$OUT_DIR/installed_prefix.png" -fill black +opaque '#dfe6ee' -fill white \
    -opaque '#dfe6ee' -format '%[fx:mean]' info:)
awk -v s="$share" 'BEGIN { exit !(s > 0.005) }' || fail "the shipped skin was not applied ($share)"

xdotool windowfocus --sync "$WID" || true
xdotool key --window "$WID" Escape
wait_for 15 bash -c "! kill -0 ${PIDS[0]}" || fail "Esc did not close the editor"
[ -f "$XDG_CONFIG_HOME/nolk/setting/Main.ini" ] || fail "no settings in \$XDG_CONFIG_HOME/nolk"
grep -q "^1=$WORK/hello.txt" "$XDG_CONFIG_HOME/nolk/setting/MRU.ini" || fail "MRU.ini lacks the file"
[ "$(ls "$PREFIX/bin")" = "$(printf 'nolk\nnolk-text')" ] || fail "the editor wrote into bin/"
[ ! -e "$PREFIX/share/nolk/setting" ] || fail "the editor wrote into share/nolk/"
echo "1 passed, 0 failed"
