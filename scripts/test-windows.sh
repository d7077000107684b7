#!/usr/bin/env bash
# Builds the Windows edition with mingw-w64 (the Qt-free core and the Win32 windows) and runs
# the tests under Wine and Xvfb, in a fresh prefix with one Wine server kept up for the whole
# run: the window tests in process, screenshots of both windows, and the program driven by keys;
# then the program as it ships, with its installer and zip (scripts/test-windows-installer.sh).
# With --linux-edition BUILD, the Linux edition built in BUILD also starts the Windows game of
# this build under Wine (tests/e2e/wine_game.sh).
# Usage: scripts/test-windows.sh [--werror] [--linux-edition BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

flags=(-DCMAKE_BUILD_TYPE=Debug -DOBRISK_WITH_QT=OFF -DOBRISK_BENCHMARKS=ON)
installer_flags=()
linux_edition=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --werror) flags+=(-DOBRISK_WERROR=ON); installer_flags+=(--werror) ;;
        --linux-edition) linux_edition=${2:?--linux-edition needs a build folder}; shift ;;
        *) usage ;;
    esac
    shift
done

scripts/setup-debian.sh --test wine wine64 fonts-wine g++-mingw-w64-x86-64-posix
build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    "${flags[@]}" >/dev/null
cmake --build "$build"

scratch=$(mktemp -d)
wine_env "$scratch"
cleanup() {
    local status=$?
    wineserver -k 2>/dev/null || true
    stop_xvfb "$status"
    rm -rf "$scratch"
}
trap cleanup EXIT

# Notepad needs a screen to put its window on.
start_xvfb "$scratch"

make_wine_prefix  # once, not in every test
# This Wine does not load fonts-wine's fonts from its own folder: put them where Windows keeps
# its fonts, so that the windows are drawn in its "MS Sans Serif" replica.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" ||
    fail "fonts-wine's fonts could not be put into $WINEPREFIX"
# No window manager runs: Wine draws the frames itself and waits for none to map or unmap them.
quietly wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
ctest --test-dir "$build" --output-on-failure
if [[ -n "$linux_edition" ]]; then
    titles "$linux_edition"
    tests/e2e/wine_game.sh "$linux_edition/windows/qt/obrisk-launch" "$build/tests/record_launch.exe"
else
    echo "test-windows: the Linux edition under Wine is not tested (no --linux-edition BUILD)"
fi
scripts/test-windows-installer.sh "${installer_flags[@]}"
