#!/usr/bin/env bash
# apt-get installs the package into this machine, the installed nolk opens files under Xvfb,
# and a purge leaves none of the package's paths behind.
E2E=$(cd "$(dirname "$0")/../e2e" && pwd)
BUILD=$2
source "$E2E/lib.sh" "" "$1"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then SUDO="sudo -n"; else
        echo "SKIP: installing a package needs root or passwordless sudo"
        exit 77
    fi
fi
if dpkg-query -W -f='${Status}' nolk 2>/dev/null | grep -q 'ok installed'; then
    echo "SKIP: a nolk package is already installed here; remove it to run this test"
    exit 77
fi
DEB=$(ls "$BUILD"/package/nolk_*.deb)
APT=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300)

# What of the package's paths is there before: shared folders such as /usr/share/icons stay.
dpkg-deb -c "$DEB" | awk '{ print substr($6, 2) }' | sed 's:/$::; /^$/d' >"$WORK/paths"
while read -r path; do [ -e "$path" ] && echo "$path"; done <"$WORK/paths" >"$WORK/before"

INSTALLED=no
purge() {
    [ $INSTALLED = yes ] && $SUDO "${APT[@]}" remove --purge nolk >"$WORK/purge.log" 2>&1
    INSTALLED=no
}
trap 'purge; cleanup' EXIT

cp "$DEB" "$WORK/"
INSTALLED=yes
(cd "$WORK" && $SUDO "${APT[@]}" install "./$(basename "$DEB")") >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log"; fail "apt-get install failed"; }
dpkg -L nolk >"$WORK/listed"
for path in /usr/bin/nolk /usr/bin/nolk-text /usr/share/nolk/skins/Xito.skn \
    /usr/share/applications/nolk.desktop /usr/share/man/man1/nolk.1.gz; do
    grep -qx "$path" "$WORK/listed" && [ -e "$path" ] || fail "$path is not installed"
done
# The desktop's triggers ran: its database offers NOLK for the source types.
grep -q '^text/x-pascal=.*nolk.desktop' /usr/share/applications/mimeinfo.cache ||
    fail "the desktop database does not list nolk.desktop"
[ "$(LC_ALL=C.UTF-8 man -w nolk-text)" = /usr/share/man/man1/nolk-text.1.gz ] ||
    fail "man does not find nolk-text"
[ "$(LC_ALL=ru_RU.UTF-8 man -w nolk)" = /usr/share/man/ru/man1/nolk.1.gz ] ||
    fail "man does not find the Russian page of nolk"
/usr/bin/nolk-text detect "$WORK/paths" | grep -q "	65001	UNIX$" || fail "nolk-text does not run"

start_x
printf 'один\r\n' >"$WORK/a.txt"
printf 'два\r\n' >"$WORK/b.txt"
/usr/bin/nolk "$WORK/a.txt" "$WORK/b.txt" &
PIDS+=("$!")
wait_for 20 main_window || fail "the installed editor showed no window"
WID=$(main_window)
title_is() { [[ "$(window_title "$WID")" == "$1" ]]; }
# Both files open; the last one given is the active tab.
wait_for 5 title_is "NOLK - [b.txt]" || fail "title: $(window_title "$WID")"
class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/nolk.desktop)
wm_class=$(xprop -id "$WID" WM_CLASS)
[[ $wm_class == *"\"$class\""* ]] || fail "StartupWMClass=$class, but $wm_class"
icon=$(xprop -id "$WID" _NET_WM_ICON)
[[ $icon == *"Icon ("* ]] || fail "the window has no icon"
sleep 0.5
import -window root "$OUT_DIR/installed_package.png"
xdotool windowfocus --sync "$WID" || true
xdotool key --window "$WID" Escape
wait_for 15 bash -c "! kill -0 ${PIDS[0]}" || fail "Esc did not close the editor"
grep -q "b.txt" "$XDG_CONFIG_HOME/nolk/setting/MRU.ini" || fail "no settings in \$XDG_CONFIG_HOME/nolk"

purge
dpkg-query -W -f='${Status}' nolk 2>/dev/null | grep -q 'ok installed' && fail "nolk is still installed"
while read -r path; do
    grep -qxF "$path" "$WORK/before" && continue
    [ ! -e "$path" ] || fail "$path is left after the purge"
done <"$WORK/listed"
echo "1 passed, 0 failed"
