#!/usr/bin/env bash
# LAUNCH!'s check of the game's folder: Space on "LAUNCH!" to the game's first instruction with
# the check, against the same build's launcher whose folder the check cannot read, in turns from
# the first press after start on, with a game folder as big as a player's: baseq2/pak0.pak of
# 3,300 entries, two paks in obrisk and the bots' library. On the Linux edition with a native
# game and with the Windows game under Wine, and on the Windows edition under Wine.
# Usage: bench/check_launch_benchmark.sh BENCH_BUILD WINDOWS_BENCH_BUILD [ROUNDS]
#   BENCH_BUILD: a Linux build with OBRISK_BENCHMARKS=ON
#   WINDOWS_BENCH_BUILD: a Windows cross build with OBRISK_BENCHMARKS=ON
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 2 )) || usage
linux=$(realpath "$1")
windows=$(realpath "$2")
rounds=${3:-30}
harness=$linux/bench/check_launch_latency
for f in "$harness" "$linux/bench/launch_latency_probe" "$linux/bench/win32_launch_latency" \
    "$windows/bench/wine_launch_probe.exe" "$windows/bench/win32_launch_probe.exe" \
    "$windows/bench/win32_unread_launcher.exe" "$windows/windows/win32/obrisk-launch.exe"; do
    [[ -e "$f" ]] || fail "no $f: build the benchmarks first (see the README)"
done
titles "$1"

# game_folder DIR GAME: GAME as DIR/quake2.exe and as the bots' library, and the paks.
game_folder() {
    mkdir -p "$1/baseq2" "$1/obrisk"
    cp "$2" "$1/quake2.exe"
    cp "$2" "$1/obrisk/gamex86.dll"
    /usr/bin/python3 - "$1" <<'PAK'
import struct, sys
def pak(path, names):
    entries = b"".join(n.encode().ljust(56, b"\0") + struct.pack("<ii", 12, 0) for n in names)
    open(path, "wb").write(b"PACK" + struct.pack("<ii", 12, len(entries)) + entries)
folder = sys.argv[1]
pak(folder + "/baseq2/pak0.pak",
    ["maps/base1.bsp"] + ["textures/e1u1/wall%04d.wal" % i for i in range(3299)])
pak(folder + "/obrisk/pak0.pak", ["maps/obrisk%d.bsp" % i for i in range(40)])
pak(folder + "/obrisk/pak1.pak", ["sound/bots/taunt%d.wav" % i for i in range(200)])
PAK
}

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

echo "== the Linux edition, a native game"
game_folder "$tmp/native" "$linux/bench/launch_latency_probe"
"$harness" native "$tmp/native" "$rounds"

make_wine_prefix
game="$WINEPREFIX/drive_c/quake2"
echo "== the Linux edition, the Windows game under Wine"
game_folder "$game" "$windows/bench/wine_launch_probe.exe"
"$harness" wine "$game" "$rounds"

echo "== the Windows edition under Wine"
rm -rf "$game"
game_folder "$game" "$windows/bench/win32_launch_probe.exe"
wine_launch_settings "$linux"
# Wine warmed by one start of the game, so that the first presses count for the launchers alone.
wine start /wait /d 'C:\quake2' 'c:\quake2\quake2.exe' && rm -f "$game/time.txt"
"$linux/bench/win32_launch_latency" "$game" "$rounds" "$OBRISK_MAIN_TITLE" \
    "$windows/windows/win32/obrisk-launch.exe" "Launcher Folder Unread" \
    "$windows/bench/win32_unread_launcher.exe" --count-first
