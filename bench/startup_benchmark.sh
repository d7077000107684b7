#!/usr/bin/env bash
# Start-up of the launcher against a bare window of stock Qt widgets in the same layout, under
# Xvfb and a D-Bus session as on a desktop (Qt asks the accessibility bus at start), in turns
# that alternate which starts first: exec to painted and to ready for input, and peak memory.
# Then the bare window against the plainest stock window of the same controls, which checks
# that the yardstick does no more than a stock window would, and the launcher against that
# stock window itself.
# With SETTINGS_KB, also the launcher with its settings file padded to that size against the
# launcher with the player's file. Prints each call's figures, then the per-turn ratios'
# median and range over all calls.
# With LONG, also the launcher whose stored directory is LONG characters long against the player's.
# Usage: bench/startup_benchmark.sh BUILD_DIR [RUNS [CALLS [SETTINGS_KB [SETUPS [LONG]]]]]
#        (a Release build with OBRISK_BENCHMARKS=ON; CALLS is at least 2; SETTINGS_KB pads the
#        settings file with other programs' keys, ahead of the launcher's, to about that size;
#        SETUPS above 0 stores that many setups and checks "Remember Options"; LONG above 0
#        stores a directory of that many characters, "c:\aaa...\"; XVFB_DISPLAY
#        names the X display number to use, else a free one is taken)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
own_session_bus "$@"
(( $# >= 1 )) || usage
build=$(realpath "$1")
titles "$build"
runs=${2:-30}
calls=${3:-2}
settings_kb=${4:-0}
setups=${5:-0}
long=${6:-0}
(( calls >= 2 )) || { echo "startup_benchmark: at least 2 calls" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'stop_xvfb $?; rm -rf "$tmp"' EXIT
start_xvfb "$tmp" -br -dpi 96  # a black root, so the probe sees when the window is painted
export XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM

# A settings file as a player's would be: a directory and all 35 user maps, and the setups.
player_settings() {
    printf '[MapList]\n'
    for i in $(seq 35); do printf 'List%d=usermap%d\n' "$i" "$i"; done
    if (( ${1:-0} > 0 )); then
        printf '\n[Path]\npth=c:\\\\%s\\\\\n' "$(head -c "$(($1 - 4))" < <(yes a | tr -d '\n'))"
    else
        printf '\n[Path]\npth=c:\\\\quake2\\\\\n'
    fi
    if (( setups > 0 )); then
        local options first
        options=$(options_text "$build" map=q2ctf1 timelimit=20 teamplay=1 perteam=4 bots=7 \
            skill=3 ctf=1)
        # Remembered: the first start's options, so that the window drawn is the yardstick's.
        first=$(options_text "$build")
        printf '\n[Options]\nLast="%s"\n\n[Setups]\n' "$first"
        for i in $(seq "$setups"); do
            name="setup number $i"
            printf 's%s="name=%s\\n%s"\n' "$(printf '%s' "$name" | od -An -tx1 | tr -d ' \n')" \
                "$name" "$options"
        done
    fi
}

# settings DIR [KB [LONG]]: a settings file in DIR, padded ahead with KB of other programs' keys,
# its directory LONG characters long when LONG is above 0.
settings() {
    mkdir -p "$1/Obrisk2"
    {
        if (( ${2:-0} > 0 )); then
            printf '[Other]\n'
            head -c "$(($2 * 1024))" < <(yes 'key=a value of another program') |
                awk '{ printf "key%d=%s\n", NR, substr($0, 5) }'
            printf '\n'
        fi
        player_settings "${3:-0}"
    } >"$1/Obrisk2/Obrisk2.conf"
    # A file changed within its file system's timestamp granularity (up to two seconds) is
    # read again at every look, in case a rewrite came within the same timestamp; a player's
    # is older.
    touch -d '1 minute ago' "$1/Obrisk2/Obrisk2.conf"
}

settings "$tmp/player"
export XDG_CONFIG_HOME="$tmp/player"
(( settings_kb > 0 )) && settings "$tmp/padded" "$settings_kb"
(( long > 0 )) && settings "$tmp/long" 0 "$long"
if (( settings_kb > 0 || long > 0 )); then
    for which in padded long; do
        [[ -e "$tmp/$which" ]] || continue
        echo "the player's settings file: $(stat -c %s "$tmp/player/Obrisk2/Obrisk2.conf") bytes;" \
            "$which: $(stat -c %s "$tmp/$which/Obrisk2/Obrisk2.conf") bytes"
    done
    # The probe starts programs without arguments: each of these execs the launcher with its
    # own settings, so the process it measures is the launcher's own, and both pay the shell.
    for which in player padded long; do
        printf '#!/bin/sh\nXDG_CONFIG_HOME="%s" exec "%s"\n' "$tmp/$which" \
            "$build/windows/qt/obrisk-launch" >"$tmp/$which-launcher"
        chmod +x "$tmp/$which-launcher"
    done
fi

# compare NAME TITLE1 PROGRAM1 TITLE2 PROGRAM2: CALLS calls of the probe, and their summary.
compare() {
    local name=$1 painted=() ready=() out turn
    shift
    for call in $(seq "$calls"); do
        echo "$name, call $call:"
        out=$("$build/bench/startup_probe" "$runs" "$@")
        grep -v '^pairs-' <<<"$out"
        read -ra turn <<<"$(sed -n 's/^pairs-painted://p' <<<"$out")"
        painted+=("${turn[@]}")
        read -ra turn <<<"$(sed -n 's/^pairs-ready://p' <<<"$out")"
        ready+=("${turn[@]}")
    done
    echo "$name, over $calls calls, per turn:"
    ratio_summary painted "${painted[@]}"
    ratio_summary ready "${ready[@]}"
}

compare "the launcher against the bare window" \
    "$OBRISK_MAIN_TITLE" "$build/windows/qt/obrisk-launch" "Bare Window" "$build/bench/bare_window"
compare "the bare window against the stock window" \
    "Bare Window" "$build/bench/bare_window" "Stock Window" "$build/bench/stock_window"
compare "the launcher against the stock window" \
    "$OBRISK_MAIN_TITLE" "$build/windows/qt/obrisk-launch" "Stock Window" "$build/bench/stock_window"
if (( settings_kb > 0 )); then
    compare "the launcher with the padded file against the player's" \
        "$OBRISK_MAIN_TITLE" "$tmp/padded-launcher" "$OBRISK_MAIN_TITLE" "$tmp/player-launcher"
fi
if (( long > 0 )); then
    compare "the launcher with a directory of $long characters against the player's" \
        "$OBRISK_MAIN_TITLE" "$tmp/long-launcher" "$OBRISK_MAIN_TITLE" "$tmp/player-launcher"
fi
