#!/usr/bin/env bash
# Sets up, builds and runs every test: the Linux build, the Windows build under Wine, the
# Debian package, and every Linux command the README shows, run as written.
# Usage: scripts/test.sh [--werror] [--sanitize]
# With --sanitize only the Linux build runs, under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

build=build/test
flags=(-DCMAKE_BUILD_TYPE=Debug -DOBRISK_BENCHMARKS=ON)
windows=yes
windows_flags=()
for arg in "$@"; do
    case "$arg" in
        --werror) flags+=(-DOBRISK_WERROR=ON); build+=-werror; windows_flags+=(--werror) ;;
        --sanitize) flags+=(-DOBRISK_SANITIZE=ON); build+=-sanitize; windows=no ;;
        *) usage ;;
    esac
done

scripts/setup-debian.sh --test
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [[ $windows == yes ]]; then
    scripts/test-windows.sh "${windows_flags[@]}" --linux-edition "$build"
    scripts/test-package.sh
    scripts/test-readme.sh
fi
