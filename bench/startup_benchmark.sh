#!/usr/bin/env bash
# Start-up of the launcher against a bare Qt window with as many controls, under Xvfb, in turns.
# Usage: bench/startup_benchmark.sh BUILD_DIR [RUNS]   (a Release build with OBRISK_BENCHMARKS=ON)
set -euo pipefail
build=${1:?build directory}
runs=${2:-30}

tmp=$(mktemp -d)
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$tmp" -br -dpi 96  # a black root, so the probe sees when the window is painted
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM

# A settings file as a player's would be: a directory and all 35 user maps.
mkdir -p "$XDG_CONFIG_HOME/Obrisk2"
{
    printf '[MapList]\n'
    for i in $(seq 35); do printf 'List%d=usermap%d\n' "$i" "$i"; done
    printf '\n[Path]\npth=c:\\\\quake2\\\\\n'
} >"$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf"

"$build/bench/startup_probe" "$runs" \
    "Obrisk Launch 1.2 FINAL" "$build/windows/obrisk-launch" \
    "Bare Window" "$build/bench/bare_window"
