#!/usr/bin/env bash
# What "Remember Options" costs a key in TimeLimit: the launcher with it checked against the
# same launcher with it off, the two side by side with settings files of the same size (a
# player's, padded ahead with other programs' keys to each KB given), from the key sent through
# the X server to the command line box's new pixels, in turns that alternate which goes first.
# Usage: bench/remember_key_benchmark.sh BUILD_DIR [ROUNDS [KB...]]
#        (a Release build with OBRISK_BENCHMARKS=ON; ROUNDS is 100 unless told; KB is 2, 1024
#        and 13000 unless told: files of about 3 KB, 1.2 MB and 15.3 MB)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
own_session_bus "$@"
(( $# >= 1 )) || usage
build=$1
titles "$build"
rounds=${2:-100}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || usage
shift $(( $# >= 2 ? 2 : 1 ))
sizes=("$@")
(( ${#sizes[@]} > 0 )) || sizes=(2 1024 13000)
for kb in "${sizes[@]}"; do [[ $kb =~ ^[0-9]+$ ]] || usage; done

tmp=$(mktemp -d)
trap 'stop_xvfb $?; rm -rf "$tmp"' EXIT
start_xvfb "$tmp" -dpi 96
export XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM

options=$(options_text "$build")
# settings DIR KB REMEMBER: a player's file (the directory, 35 maps) with KB of other keys ahead,
# and the remembered options when REMEMBER is 1, else a value of the same length elsewhere.
settings() {
    mkdir -p "$1/Obrisk2"
    {
        printf '[Other]\n'
        head -c "$(($2 * 1024))" < <(yes 'key=a value of another program') |
            awk '{ printf "key%d=%s\n", NR, substr($0, 5) }'
        printf '\n[MapList]\n'
        for i in $(seq 35); do printf 'List%d=usermap%d\n' "$i" "$i"; done
        if (( $3 )); then printf '\n[Options]\nLast=%s\n' "$options"; fi
        if (( ! $3 )); then printf '\n[Padding]\nLast=%s\n' "$options"; fi
        printf '\n[Path]\npth=c:\\\\quake2\\\\\n'
    } >"$1/Obrisk2/Obrisk2.conf"
    # A file changed within its file system's timestamp granularity is read again at every look.
    touch -d '1 minute ago' "$1/Obrisk2/Obrisk2.conf"
    printf '#!/bin/sh\nXDG_CONFIG_HOME="%s" exec "%s"\n' "$1" "$build/windows/qt/obrisk-launch" \
        >"$1.launcher"
    chmod +x "$1.launcher"
}

for kb in "${sizes[@]}"; do
    settings "$tmp/on-$kb" "$kb" 1
    settings "$tmp/off-$kb" "$kb" 0
    echo "settings files of $(stat -c %s "$tmp/on-$kb/Obrisk2/Obrisk2.conf") and" \
        "$(stat -c %s "$tmp/off-$kb/Obrisk2/Obrisk2.conf") bytes:" \
        "Remember Options on (first) against off (second)"
    "$build/bench/key_repaint_benchmark" "$rounds" \
        "$OBRISK_MAIN_TITLE" "$tmp/on-$kb.launcher" "$OBRISK_MAIN_TITLE" "$tmp/off-$kb.launcher"
done
