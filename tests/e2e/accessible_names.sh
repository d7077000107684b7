#!/usr/bin/env bash
# The real launcher under Xvfb on a real session and accessibility bus, read as a screen reader
# reads it over AT-SPI: the names, labels and roles of the main window, the map manager and
# Installed Maps.
# Usage: accessible_names.sh LAUNCHER
set -euo pipefail
launcher=$1
source "$(dirname "$0")/../../scripts/lib.sh"
titles

tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)
trap 'stop_xvfb $?; rm -rf "$tmp"' EXIT
start_xvfb "$tmp" -dpi 96
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# Qt reports to AT-SPI only when a screen reader is said to run, unless told to always.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

# Debian's own Python, which python3-pyatspi installs into.
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessible_names.py" "$launcher" \
    "$OBRISK_MAIN_TITLE" "$OBRISK_MAP_MANAGER_TITLE" "$OBRISK_INSTALLED_MAPS_TITLE" \
    "$OBRISK_FIND_TITLE"
