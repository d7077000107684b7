#!/usr/bin/env bash
# The Linux edition with Quake II only in a Wine prefix of its own, as Lutris, Heroic or Bottles
# leave it: not ~/.wine, no WINEPREFIX, the prefix (and its runner) kept in the settings' section
# Wine. The real launcher under Xvfb, driven by keys; the system's wine and the runner are
# stand-ins that record which of them ran, where, with which WINEPREFIX and what words. LAUNCH!
# must start the game in that prefix, again after a restart, with the runner where one is kept;
# a prefix another Wine made must be asked about, once, before the system's Wine starts it; one
# that has gone must be told with how to choose it again.
# Usage: chosen_prefix.sh LAUNCHER
set -euo pipefail
launcher=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
titles
# The question is read over AT-SPI, on a session bus of this test's own.
if [[ -z "${OBRISK_OWN_BUS:-}" ]]; then
    OBRISK_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)
pids=()
cleanup() {
    local status=$?
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    stop_xvfb "$status"
    rm -rf "$tmp"
}
source "$here/../../scripts/xvfb.sh"
trap cleanup EXIT
step() { echo "chosen prefix: $*"; }

export HOME="$tmp/home"
unset WINEPREFIX
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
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

# The game (any PE file: the stand-ins run nothing) in a prefix of its own; ~/.wine has none.
prefix="$HOME/Games/quake II/pfx"
mkdir -p "$prefix/dosdevices" "$prefix/drive_c/quake2" "$HOME/.wine/dosdevices"
ln -s ../drive_c "$prefix/dosdevices/c:"
echo "WINE REGISTRY Version 2" >"$prefix/system.reg"
/usr/bin/python3 - "$prefix/drive_c/quake2/quake2.exe" <<'PE'
import sys
pe = bytearray(128)
pe[0:2] = b"MZ"
pe[60] = 64
pe[64:68] = b"PE\0\0"
open(sys.argv[1], "wb").write(pe)
PE

# settings [PROGRAM]: the Quake II directory c:\quake2\ and the prefix, as Use keeps them, with
# PROGRAM as the prefix's own wine where it is given.
settings() {
    mkdir -p "$XDG_CONFIG_HOME/Obrisk2"
    {
        printf '[Path]\npth=c:\\\\quake2\\\\\n\n[Wine]\nPrefix=%s\n' "$prefix"
        if [[ $# -gt 0 ]]; then printf 'Program=%s\n' "$1"; fi
    } >"$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf"
}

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

# started WINE: WINE started the game in the prefix's C:\quake2, with the prefix as WINEPREFIX.
started() {
    for _ in $(seq 300); do [[ -e "$record" ]] && break; sleep 0.1; done
    [[ -e "$record" ]] || fail "no wine ran; the launcher said: $(cat "$tmp/launcher.log")"
    mapfile -t got <"$record"
    rm "$record"
    [[ "${got[0]}" == "$1" ]] || fail "${got[0]} ran, not $1"
    [[ "${got[1]}" == "$prefix/drive_c/quake2" ]] || fail "wine ran in ${got[1]}"
    [[ "${got[2]}" == "$prefix" ]] || fail "wine had WINEPREFIX=${got[2]}"
    local words="${got[*]:3:6}"
    [[ "$words" == 'start /max /d C:\quake2 c:\quake2\quake2.exe +set' ]] ||
        fail "wine got $words"
    ended || fail "the launcher did not end after the launch"
}

step "the prefix alone, made by this Wine: LAUNCH! starts the game there with no question"
echo 1676758571 >"$prefix/.update-timestamp"
settings
start
keys space
started "$system_wine"

step "after a restart, LAUNCH! still does"
start
keys space
started "$system_wine"

step "made by another Wine: asked once, and Yes starts it"
echo 1700000000 >"$prefix/.update-timestamp"
start
keys space
text=$(/usr/bin/python3 "$here/message_text.py" "$launcher_pid" "$OBRISK_MESSAGE_TITLE") ||
    fail "no question"
expected="The Wine prefix \"$prefix\" was made by another Wine; starting it with this system's Wine may update it for good.

Start the game anyway?"
[[ "$text" == "$expected" ]] || fail "the launcher asked"$'\n'"$text"$'\n'"instead of"$'\n'"$expected"
[[ ! -e "$record" ]] || fail "wine ran before the answer"
keys alt+y
started "$system_wine"

step "the prefix with its runner: the runner starts it, and nothing is asked"
settings "$runner"
start
keys space
started "$runner"

step "the prefix gone: told how to choose it again, and nothing starts"
mv "$prefix" "$prefix.moved"
start
keys space
text=$(/usr/bin/python3 "$here/message_text.py" "$launcher_pid" "$OBRISK_MESSAGE_TITLE") ||
    fail "no message"
expected="The Quake II directory \"c:\\quake2\\\" is a Windows path, and there is no Wine prefix at $prefix (choose File > Find Quake II... again, or install Quake II with Wine)."
[[ "$text" == "$expected" ]] || fail "the launcher said"$'\n'"$text"$'\n'"instead of"$'\n'"$expected"
kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended after its message"
[[ ! -e "$record" ]] || fail "wine ran all the same"
kill "$launcher_pid"
wait "$launcher_pid" 2>/dev/null || true
mv "$prefix.moved" "$prefix"

echo "1 passed, 0 failed"
