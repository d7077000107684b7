#!/usr/bin/env bash
# Every benchmark, once, on clean Release builds of both editions, with the machine they ran
# on: the figures the README's table gives. Takes about forty minutes; run it on a quiet
# machine.
# Single start-ups and launches range widely from turn to turn: their medians take many turns.
# Usage: bench/all_benchmarks.sh [OUT_DIR]
#   OUT_DIR: where the builds and each benchmark's output go (build/all-benchmarks unless told);
#   its builds are made afresh
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# <= 1 )) || usage
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/all-benchmarks}")
linux=$out/linux windows=$out/windows
rm -rf "$linux" "$windows"
mkdir -p "$out"

echo "== built from $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- || echo ' with changes')"
quietly cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOBRISK_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF -DOBRISK_WERROR=ON
quietly cmake --build "$linux"
quietly cmake -S . -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DOBRISK_WITH_QT=OFF -DBUILD_TESTING=OFF -DOBRISK_BENCHMARKS=ON \
    -DOBRISK_WERROR=ON
quietly cmake --build "$windows"

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'); $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores;" \
    "$(wine --version 2>/dev/null || echo 'no Wine'); Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')"

# run NAME CMD...: one benchmark, its output kept in OUT_DIR/NAME.txt and shown.
run() {
    local name=$1
    shift
    echo
    echo "== $name: $*"
    "$@" 2>&1 | tee "$out/$name.txt"
}

# Figures with a goal come from three series each: a single series' median drifts with the
# machine's load more than the goals' margins.
run linux-startup bench/startup_benchmark.sh "$linux" 84 3 1024
run linux-startup-setups bench/startup_benchmark.sh "$linux" 84 3 1024 999
run linux-startup-15mb bench/startup_benchmark.sh "$linux" 45 3 13000
run linux-startup-long bench/startup_benchmark.sh "$linux" 45 3 0 0 300000
run linux-key-repaint bench/key_repaint_benchmark.sh "$linux" 200
for series in 1 2 3; do
    run "linux-remember-key-$series" bench/remember_key_benchmark.sh "$linux" 160
done
for series in 1 2 3; do
    run "linux-launch-$series" "$linux/bench/launch_latency" 200
done
run linux-compose "$linux/bench/compose_benchmark"
run linux-find bench/find_benchmark.sh "$linux" 30
run linux-launch-under-wine bench/wine_launch_benchmark.sh "$linux" \
    "$windows/bench/wine_launch_probe.exe" 30
run windows-startup bench/wine_startup_benchmark.sh "$linux" "$windows" 60
run windows-startup-setups bench/wine_startup_benchmark.sh "$linux" "$windows" 60 999
run windows-startup-others bench/wine_startup_benchmark.sh "$linux" "$windows" 60 0 1024
run windows-startup-others-setups bench/wine_startup_benchmark.sh "$linux" "$windows" 60 999 1024
run windows-startup-long bench/wine_startup_benchmark.sh "$linux" "$windows" 60 0 0 300000
for series in 1 2 3; do
    run "windows-launch-$series" bench/win32_launch_benchmark.sh "$linux" "$windows" 100
done
run launch-check bench/check_launch_benchmark.sh "$linux" "$windows" 30
run installed-maps "$linux/bench/installed_maps_latency" 50
run installed-maps-all-in-pak "$linux/bench/installed_maps_latency" 30 3300
run windows-installed-maps bench/win32_installed_maps_benchmark.sh "$windows" 30
run windows-installed-maps-all-in-pak bench/win32_installed_maps_benchmark.sh "$windows" 10 3300
