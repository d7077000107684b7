#!/usr/bin/env bash
# A key in TimeLimit to the command line box's new pixels on the X server: the launcher against
# stock Qt widgets in the same places that compose the same line, side by side under Xvfb and a
# D-Bus session as on a desktop, in turns that alternate which goes first. Prints both medians,
# the per-turn ratios' median and range, and both peak memory figures.
# Usage: bench/key_repaint_benchmark.sh BUILD_DIR [ROUNDS [DISPLAY]]
#        (a Release build with OBRISK_BENCHMARKS=ON; ROUNDS is 100 unless told; DISPLAY is the
#        X display number to use, else a free one is taken)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
own_session_bus "$@"
(( $# >= 1 && $# <= 3 )) || usage
build=$1
titles "$build"
rounds=${2:-100}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || usage
if (( $# == 3 )); then
    [[ $3 =~ ^[0-9]+$ ]] || usage
    export XVFB_DISPLAY=$3
fi

tmp=$(mktemp -d)
trap 'stop_xvfb $?; rm -rf "$tmp"' EXIT
start_xvfb "$tmp" -dpi 96
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM

# A settings file as a player's would be: a directory and all 35 user maps.
mkdir -p "$XDG_CONFIG_HOME/Obrisk2"
{
    printf '[MapList]\n'
    for i in $(seq 35); do printf 'List%d=usermap%d\n' "$i" "$i"; done
    printf '\n[Path]\npth=c:\\\\quake2\\\\\n'
} >"$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf"
# A file changed within its file system's timestamp granularity is read again at every look.
touch -d '1 minute ago' "$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf"

"$build/bench/key_repaint_benchmark" "$rounds" \
    "$OBRISK_MAIN_TITLE" "$build/windows/qt/obrisk-launch" \
    "Bare Compose" "$build/bench/bare_compose"
