#!/usr/bin/env bash
# The Find window's search, from File > Find Quake II... to its list shown, under Xvfb: five
# Wine prefixes and three Steam libraries in a home the benchmark writes (see find_latency.cpp).
# Usage: bench/find_benchmark.sh BUILD_DIR [ROUNDS]
#        (a Release build with OBRISK_BENCHMARKS=ON; ROUNDS is 30 unless told)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 1 && $# <= 2 )) || usage
build=$1
rounds=${2:-30}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || usage
[[ -x "$build/bench/find_latency" ]] || fail "no $build/bench/find_latency: build the benchmarks first"

tmp=$(mktemp -d)
trap 'stop_xvfb $?; rm -rf "$tmp"' EXIT
start_xvfb "$tmp" -dpi 96
export XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM
"$build/bench/find_latency" "$rounds"
