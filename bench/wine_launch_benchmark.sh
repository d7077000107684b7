#!/usr/bin/env bash
# "LAUNCH!" of the Linux edition to the Windows game's first instruction under Wine, against a
# bare button that starts the same `wine start`, in turns, in a Wine prefix of its own with one
# Wine server kept up, as on a player's machine where Wine is warm.
# Usage: bench/wine_launch_benchmark.sh BENCH_BUILD PROBE_EXE [ROUNDS]
#   BENCH_BUILD: a Linux build with OBRISK_BENCHMARKS=ON (for its wine_launch_latency)
#   PROBE_EXE: wine_launch_probe.exe from a Windows cross build with OBRISK_BENCHMARKS=ON
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 2 )) || usage
harness=$1/bench/wine_launch_latency
probe=$(realpath "$2")
rounds=${3:-30}
[[ -x "$harness" ]] || { echo "no $harness: build the benchmarks first (see the README)" >&2; exit 2; }

tmp=$(mktemp -d)
wine_env "$tmp"
cleanup() {
    local status=$?
    wineserver -k 2>/dev/null || true
    stop_xvfb "$status"
    rm -rf "$tmp"
}
trap cleanup EXIT
start_xvfb "$tmp" -dpi 96

make_wine_prefix
game="$WINEPREFIX/drive_c/quake2"
mkdir -p "$game"
cp "$probe" "$game/quake2.exe"
"$harness" "$game" "$rounds"
