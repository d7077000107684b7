#!/usr/bin/env bash
# The Linux edition with Quake II only in Wine prefixes of their own, a bottle and a Lutris game
# with its runner: not ~/.wine, no WINEPREFIX. The real launcher under Xvfb, driven by keys as a
# player would: File > Find Quake II... and Use keep the prefix (and its runner) in the settings'
# section Wine; the system's wine and the runner are stand-ins that record which of them ran,
# where, with which WINEPREFIX and what words. LAUNCH! must start the game in the chosen prefix,
# again after a restart, with the runner where one is kept; a prefix another Wine made must be
# asked about, once, before the system's Wine starts it; one that has gone must be told with how
# to choose it again.
# Usage: chosen_prefix.sh LAUNCHER
set -euo pipefail
launcher=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
titles
# The question is read over AT-SPI, on a session bus of this test's own.
own_session_bus "$@"

tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)
pids=()
cleanup() {
    local status=$?
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    stop_xvfb "$status"
    rm -rf "$tmp"
}
trap cleanup EXIT
step() { echo "chosen prefix: $*"; }

export HOME="$tmp/home"
unset WINEPREFIX
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
screen_reader_session
start_xvfb "$tmp" -dpi 96

# A wine at PATH: it records $0, its folder, WINEPREFIX and its words, then exits 0 as Wine's
# start does once the game is on its way. Its wine.inf beside it dates the prefixes it makes.
record="$tmp/record.txt"
recording_wine() {
    mkdir -p "$(dirname "$1")"
    cat >"$1" <<WINE
#!/bin/sh
{ printf '%s\n' "\$0"; pwd -P; printf '%s\n' "\$WINEPREFIX"; for a in "\$@"; do printf '%s\n' "\$a"; done; } >"$record.part"
mv "$record.part" "$record"
WINE
    chmod +x "$1"
}
system_wine="$tmp/wine/bin/wine"
recording_wine "$system_wine"
mkdir -p "$tmp/wine/share/wine" && : >"$tmp/wine/share/wine/wine.inf"
touch -d @1676758571 "$tmp/wine/share/wine/wine.inf"
export PATH="$tmp/wine/bin:/usr/bin:/bin"
runner="$XDG_DATA_HOME/lutris/runners/wine/wine-ge-8-26-x86_64/bin/wine"
recording_wine "$runner"

# pe FILE: a Windows program (the stand-ins run nothing): "MZ" and a PE header where it points.
pe() {
    mkdir -p "$(dirname "$1")"
    { printf 'MZ'; head -c 58 /dev/zero; printf '\x40\0\0\0PE\0\0\x4c\x01'; head -c 186 /dev/zero; } >"$1"
}
# wine_prefix DIR: a prefix with C: and the game at C:\quake2, made by this system's Wine.
wine_prefix() {
    mkdir -p "$1/dosdevices" "$1/drive_c"
    ln -s ../drive_c "$1/dosdevices/c:"
    echo "WINE REGISTRY Version 2" >"$1/system.reg"
    echo 1676758571 >"$1/.update-timestamp"
    pe "$1/drive_c/quake2/quake2.exe"
}
# The game in two prefixes of their own and in no other: a bottle run by this system's Wine
# (with the bots, so that Find lists it first), and a Lutris game with its runner. ~/.wine is none.
bottle="$XDG_DATA_HOME/bottles/bottles/Quake II"
wine_prefix "$bottle"
pe "$bottle/drive_c/quake2/obrisk/gamex86.dll"
mkdir -p "$bottle/drive_c/quake2/baseq2/maps" && : >"$bottle/drive_c/quake2/baseq2/maps/base1.bsp"
printf 'Name: Quake II\nRunner: sys-wine-8.0\n' >"$bottle/bottle.yml"
lutris="$HOME/Games/quake-ii/pfx"
wine_prefix "$lutris"
mkdir -p "$XDG_CONFIG_HOME/lutris/games" "$HOME/.wine"
printf 'game:\n  exe: %s\n  prefix: %s\nwine:\n  version: wine-ge-8-26-x86_64\n' \
    "$lutris/drive_c/quake2/quake2.exe" "$lutris" >"$XDG_CONFIG_HOME/lutris/games/quake-ii-1.yml"
conf="$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf"

# start: the launcher, its window focused; the focus starts on "LAUNCH!".
start() {
    "$launcher" >"$tmp/launcher.log" 2>&1 &
    launcher_pid=$!
    pids+=("$launcher_pid")
    focused_window "$OBRISK_MAIN_TITLE" 60 >/dev/null ||
        fail "the main window did not appear: $(cat "$tmp/launcher.log")"
}

ended() {
    for _ in $(seq 100); do kill -0 "$launcher_pid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

# use KEYS...: File > Find Quake II..., KEYS to the entry, and Use by Return; the main window
# has the focus again, on "LAUNCH!".
use() {
    keys alt+f f
    focused_window "$OBRISK_FIND_TITLE" 30 >/dev/null || fail "Find Quake II did not open"
    keys "$@" Return
    local pattern
    pattern=$(title_pattern "$OBRISK_FIND_TITLE")
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || break
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 ||
        fail "Use did not close Find Quake II"
    focused_window "$OBRISK_MAIN_TITLE" 10 >/dev/null || fail "the main window went"
}

# kept PREFIX [PROGRAM]: the settings keep PREFIX, and PROGRAM or no program at all.
kept() {
    grep -qxF "Prefix=$1" "$conf" || fail "the settings keep no prefix $1: $(cat "$conf")"
    if [[ $# -gt 1 ]]; then
        grep -qxF "Program=$2" "$conf" || fail "the settings keep no program $2: $(cat "$conf")"
    elif grep -q '^Program=' "$conf"; then
        fail "the settings keep a program: $(cat "$conf")"
    fi
}

# started WINE PREFIX: WINE started the game in PREFIX's C:\quake2, with PREFIX as WINEPREFIX.
started() {
    for _ in $(seq 300); do [[ -e "$record" ]] && break; sleep 0.1; done
    [[ -e "$record" ]] || fail "no wine ran; the launcher said: $(cat "$tmp/launcher.log")"
    mapfile -t got <"$record"
    rm "$record"
    [[ "${got[0]}" == "$1" ]] || fail "${got[0]} ran, not $1"
    [[ "${got[1]}" == "$2/drive_c/quake2" ]] || fail "wine ran in ${got[1]}"
    [[ "${got[2]}" == "$2" ]] || fail "wine had WINEPREFIX=${got[2]}"
    local words="${got[*]:3:6}"
    [[ "$words" == 'start /max /d C:\quake2 C:\quake2\quake2.exe +set' ]] ||
        fail "wine got $words"
    ended || fail "the launcher did not end after the launch"
}

# message: the text of the launcher's message box, as a screen reader reads it.
message() {
    /usr/bin/python3 "$here/message_text.py" "$launcher_pid" "$OBRISK_MESSAGE_TITLE" ||
        fail "no message box"
}

step "Find, Use on the bottle: LAUNCH! starts the game there with this system's wine"
start
use  # the first entry, the one with the bots
kept "$bottle"
keys space
started "$system_wine" "$bottle"

step "after a restart, LAUNCH! still does"
start
keys space
started "$system_wine" "$bottle"

step "the bottle made by another Wine: asked once, and Yes starts it"
echo 1700000000 >"$bottle/.update-timestamp"
start
keys space
text=$(message)
expected="The Wine prefix \"$bottle\" was made by another Wine; starting it with this system's Wine may update it for good.

Start the game anyway?"
[[ "$text" == "$expected" ]] || fail "the launcher asked"$'\n'"$text"$'\n'"instead of"$'\n'"$expected"
[[ ! -e "$record" ]] || fail "wine ran before the answer"
keys alt+y
started "$system_wine" "$bottle"

step "Find, Use on the Lutris game: its runner starts it, and nothing is asked"
start
use Down
kept "$lutris" "$runner"
keys space
started "$runner" "$lutris"
start
keys space
started "$runner" "$lutris"

step "the prefix gone: told how to choose it again, and nothing starts"
mv "$lutris" "$lutris.moved"
start
keys space
text=$(message)
expected="The Quake II directory \"C:\\quake2\\\" is a Windows path, and there is no Wine prefix at $lutris (choose File > Find Quake II... again, or install Quake II with Wine)."
[[ "$text" == "$expected" ]] || fail "the launcher said"$'\n'"$text"$'\n'"instead of"$'\n'"$expected"
kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended after its message"
[[ ! -e "$record" ]] || fail "wine ran all the same"
kill "$launcher_pid"
wait "$launcher_pid" 2>/dev/null || true
mv "$lutris.moved" "$lutris"

echo "1 passed, 0 failed"
