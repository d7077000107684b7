#!/usr/bin/env bash
# The Windows edition's Installed Maps window under Wine, on an Xvfb and in a Wine prefix of its
# own: bench/win32_installed_maps_latency.cpp's turns.
# Usage: bench/win32_installed_maps_benchmark.sh WINDOWS_BENCH_BUILD [ROUNDS [MAPS]]
#   WINDOWS_BENCH_BUILD: a Windows cross build with OBRISK_BENCHMARKS=ON
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 1 )) || usage
harness=$(realpath "$1")/bench/win32_installed_maps_latency.exe
[[ -e "$harness" ]] || fail "no $harness: build the benchmarks first (see the README)"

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
wine "$harness" "${2:-30}" "${3:-40}"
