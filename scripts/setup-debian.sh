#!/usr/bin/env bash
# Installs what the launcher needs on Debian: to build and run it, and with --test also to test
# it. Quiet when all is there.
# Usage: scripts/setup-debian.sh [--test] [extra-package ...]
set -euo pipefail

# Building and running the launcher, one line per need.
packages=(
    g++ cmake ninja-build pkg-config # the build
    qt6-base-dev                     # the windows
    libfontconfig-dev                # their fonts, loaded ahead at start
    libglib2.0-dev shared-mime-info  # the text editor, through GIO
    fonts-liberation2                # the windows' font
)
# Testing it, one line per need.
test_packages=(
    googletest                      # the tests
    libbenchmark-dev libx11-dev     # the benchmarks, and their keys and repaints
    libxtst-dev libxdamage-dev
    xvfb xdotool x11-utils          # the end-to-end tests' display and keys
    imagemagick                     # their screenshots
    util-linux                      # setpriv and mount, for the settings tests
    dbus-daemon at-spi2-core python3-pyatspi  # the screen-reader test's bus
)

if [[ "${1:-}" == --test ]]; then
    shift
    packages+=("${test_packages[@]}")
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "setup: these packages are missing and neither root nor sudo is at hand: ${missing[*]}" >&2
    exit 1
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
