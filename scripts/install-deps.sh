#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need; only what is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-image-formats-plugins
    libqscintilla2-qt6-dev
    qt6-translations-l10n libqscintilla2-qt6-l10n
    libicu-dev libpcre2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick python3 util-linux
    fonts-liberation2 fonts-dejavu-core adwaita-icon-theme
    locales libc-l10n
    ccache ripgrep
    libxml2-utils w3c-sgml-lib unrtf chromium
    cups printer-driver-cups-pdf poppler-utils
    clang-16 libfuzzer-16-dev libclang-rt-16-dev
    dpkg-dev fakeroot lintian file
    desktop-file-utils appstream shared-mime-info xdg-utils librsvg2-bin man-db bash-completion
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locale-dependent tests and benchmarks run under ru_RU.UTF-8; the C library gives its Russian
# messages (the reason under a write error) only where that locale exists.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    echo "install-deps: generating ru_RU.UTF-8"
    if [ -f /etc/locale.gen ]; then
        $SUDO sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
        $SUDO locale-gen >/dev/null
    else
        $SUDO localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
    fi
fi
