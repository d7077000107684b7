#!/usr/bin/env bash
# "LAUNCH!" of the Windows edition under Wine, from a Space press sent through the X server to
# the game's first instruction, against a bare Win32 button of the same size that calls
# CreateProcessW on the same line, in turns, under Xvfb, in a Wine prefix of its own with one
# Wine server kept up, as on a player's machine where Wine is warm. The launcher stays open
# between rounds: its remembered options have "Close on Launch" unchecked.
# Usage: bench/win32_launch_benchmark.sh BENCH_BUILD WINDOWS_BENCH_BUILD [ROUNDS [DISPLAY]]
#   BENCH_BUILD: a Linux build with OBRISK_BENCHMARKS=ON (for its win32_launch_latency and
#   options_text_tool)
#   WINDOWS_BENCH_BUILD: a Windows cross build with OBRISK_BENCHMARKS=ON (for the launcher, the
#   bare button and the game, win32_launch_probe.exe)
#   DISPLAY: the number of the display Xvfb is started on, else a free one
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 2 )) || usage
harness=$1/bench/win32_launch_latency
windows=$(realpath "$2")
rounds=${3:-30}
[[ -x "$harness" ]] || fail "no $harness: build the benchmarks first (see the README)"
launcher=$windows/windows/win32/obrisk-launch.exe
bare=$windows/bench/win32_bare_button.exe
probe=$windows/bench/win32_launch_probe.exe
for f in "$launcher" "$bare" "$probe"; do
    [[ -f "$f" ]] || fail "no $f: build the Windows benchmarks first (see the README)"
done
titles "$1"

tmp=$(mktemp -d)
wine_env "$tmp"
cleanup() {
    local status=$?
    wineserver -k 2>/dev/null || true
    stop_xvfb "$status"
    rm -rf "$tmp"
}
trap cleanup EXIT
[[ -z ${4:-} ]] || export XVFB_DISPLAY=$4
start_xvfb "$tmp" -dpi 96

make_wine_prefix
wine_launch_settings "$1"

game="$WINEPREFIX/drive_c/quake2"
mkdir -p "$game"
cp "$probe" "$game/quake2.exe"
"$harness" "$game" "$rounds" "$OBRISK_MAIN_TITLE" "$launcher" "Bare Button" "$bare"
