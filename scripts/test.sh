#!/usr/bin/env bash
# Sets up, builds and runs every test.
# Usage: scripts/test.sh [--werror] [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/test
flags=(-DCMAKE_BUILD_TYPE=Debug -DOBRISK_BENCHMARKS=ON)
for arg in "$@"; do
    case "$arg" in
        --werror) flags+=(-DOBRISK_WERROR=ON); build+=-werror ;;
        --sanitize) flags+=(-DOBRISK_SANITIZE=ON); build+=-sanitize ;;
        *) echo "usage: scripts/test.sh [--werror] [--sanitize]" >&2; exit 2 ;;
    esac
done

scripts/setup-debian.sh
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
