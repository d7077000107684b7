#!/usr/bin/env bash
# Start-up of the Windows edition under Wine against Wine's own notepad.exe, in turns, under
# Xvfb: exec to the main window mapped and painted, and the peak memory of the Windows process.
# Usage: bench/wine_startup_benchmark.sh BENCH_BUILD OBRISK_LAUNCH_EXE [RUNS]
#   BENCH_BUILD: a Linux build with OBRISK_BENCHMARKS=ON (for its startup_probe)
#   OBRISK_LAUNCH_EXE: the release program, e.g. build/windows-release/windows/win32/obrisk-launch.exe
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 2 )) || usage
probe=$1/bench/startup_probe
exe=$(realpath "$2")
runs=${3:-20}
[[ -x "$probe" ]] || { echo "no $probe: build the benchmarks first (see the README)" >&2; exit 2; }
titles "$1"

tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_RUNTIME_DIR="$tmp/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'wineserver -k 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$tmp" -br -dpi 96  # a black root, so the probe sees when a window is painted

# One prefix and one Wine server for every run, as on a player's machine where Wine is warm.
make_wine_prefix
quietly wine reg add 'HKCU\Software\VB and VBA Program Settings\Obrisk2\Path' /v pth /t REG_SZ \
    /d 'c:\quake2\' /f
for i in $(seq 35); do
    quietly wine reg add 'HKCU\Software\VB and VBA Program Settings\Obrisk2\MapList' /v "List$i" \
        /t REG_SZ /d "usermap$i" /f
done

# The probe starts a program without arguments; these exec Wine, so the process it measures is
# the Windows program's own.
printf '#!/bin/sh\nexec wine "%s"\n' "$exe" >"$tmp/obrisk-launch"
printf '#!/bin/sh\nexec wine notepad.exe\n' >"$tmp/notepad"
chmod +x "$tmp/obrisk-launch" "$tmp/notepad"

# First starts fill Wine's caches.
quietly "$probe" 1 "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch" "Untitled - Notepad" "$tmp/notepad"
"$probe" "$runs" "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch" "Untitled - Notepad" "$tmp/notepad"
