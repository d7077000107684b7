#!/usr/bin/env bash
# The Linux edition with the Windows Quake II under Wine, as a Linux player has it: a real Wine
# prefix at ~/.wine in the test's own home folder, the recording game at c:\quake2\quake2.exe
# (without an execute bit, as unzipped), and the real launcher under Xvfb driven by keys. The
# game must get the box's words, C:\quake2, a maximised window and WINEPREFIX; a Windows game
# under a Linux directory, or no wine on PATH, must be told and start nothing; the readme button
# must open the prefix's file. With --one-key only the first start and its one key run.
# Usage: wine_game.sh LAUNCHER RECORDER_EXE [--one-key]
set -euo pipefail
launcher=$1
recorder=$2
mode=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
titles
# The message boxes are read over AT-SPI, on a session bus of this test's own.
own_session_bus "$@"

tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)
pids=()
cleanup() {
    local status=$?
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    stop_xvfb "$status"
    rm -rf "$tmp"
}
trap cleanup EXIT
step() { echo "wine game: $*"; }

export HOME="$tmp/home"
unset WINEPREFIX
wine_quiet
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_DATA_DIRS="$tmp/data"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
screen_reader_session

start_xvfb "$tmp" -dpi 96

step "making the Wine prefix ~/.wine"
make_wine_prefix  # with one Wine server for every start from here on
game="$HOME/.wine/drive_c/quake2"
mkdir -p "$game"
install -m 644 "$recorder" "$game/quake2.exe"

# settings [PTH]: the stored Quake II directory (as QSettings writes it), or none at all.
settings() {
    rm -rf "$XDG_CONFIG_HOME/Obrisk2"
    [[ $# -eq 0 ]] && return
    mkdir -p "$XDG_CONFIG_HOME/Obrisk2"
    printf '[Path]\npth=%s\n' "${1//\\/\\\\}" >"$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf"
}

# start [NAME=VALUE ...]: the launcher with these in its environment, its window focused; the
# focus starts on "LAUNCH!".
start() {
    env "$@" "$launcher" >"$tmp/launcher.log" 2>&1 &
    launcher_pid=$!
    pids+=("$launcher_pid")
    focused_window "$OBRISK_MAIN_TITLE" 60 >/dev/null ||
        fail "the main window did not appear: $(cat "$tmp/launcher.log")"
}

ended() {
    for _ in $(seq 100); do kill -0 "$launcher_pid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

# recorded LINE FOLDER: the game got LINE from Wine, ran in FOLDER, maximised, in ~/.wine.
recorded() {
    for _ in $(seq 300); do [[ -e "$game/record.txt" ]] && break; sleep 0.1; done
    [[ -e "$game/record.txt" ]] || fail "the game did not start; the launcher said: $(cat "$tmp/launcher.log")"
    mapfile -t got < <(tr -d '\r' <"$game/record.txt")
    rm "$game/record.txt"
    [[ "${got[0]}" == "$1" ]] || fail "the game got the line"$'\n'"${got[0]}"$'\n'"instead of"$'\n'"$1"
    [[ "${got[1]}" == "$2" ]] || fail "the game ran in ${got[1]}, not $2"
    [[ "${got[2]}" == 3 ]] || fail "the game was shown with state ${got[2]}, not maximised"
    local prefix
    prefix=$(tr -d '\r' <"$game/environment.txt")
    [[ "$prefix" == "WINEPREFIX=$HOME/.wine" ]] || fail "the game got $prefix"
}

# told_only TEXT: the launcher shows a box saying TEXT, still runs, and started nothing yet.
told_only() {
    local text
    text=$(/usr/bin/python3 "$here/message_text.py" "$launcher_pid" "$OBRISK_MESSAGE_TITLE") ||
        fail "no message box"
    [[ "$text" == "$1" ]] || fail "the launcher said"$'\n'"$text"$'\n'"instead of"$'\n'"$1"
    [[ ! -e "$game/record.txt" ]] || fail "the game was started before the answer"
}

# told TEXT: the launcher shows a message box saying TEXT, still runs, and started nothing.
told() {
    local text
    text=$(/usr/bin/python3 "$here/message_text.py" "$launcher_pid" "$OBRISK_MESSAGE_TITLE") ||
        fail "no message box"
    [[ "$text" == "$1" ]] || fail "the launcher said"$'\n'"$text"$'\n'"instead of"$'\n'"$1"
    kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended after its message"
    sleep 1
    [[ ! -e "$game/record.txt" ]] || fail "the game was started all the same"
    kill "$launcher_pid"
    wait "$launcher_pid" 2>/dev/null || true
}

options=" +set gamedir obrisk +set game obrisk +timelimit 0 +fraglimit 0 +teamplay 0"
options+=" +set bot_num 0 +skill 1 +dmflags 0 +bot_auto_skill 0 +map base1"

step "a first start, and Space on LAUNCH!"
settings
start
keys space
recorded "\"c:\\quake2\\quake2.exe\" +set basedir c:\\quake2\\$options" 'C:\quake2'
ended || fail "the launcher did not end after the launch"
[[ "$mode" == --one-key ]] && { echo "1 passed, 0 failed"; exit 0; }

step "C:\\QUAKE2\\ for a folder named quake2"
settings 'C:\QUAKE2\'
start
keys space
recorded "\"C:\\QUAKE2\\quake2.exe\" +set basedir C:\\QUAKE2\\$options" 'C:\quake2'
ended || fail "the launcher did not end after the launch"

step "GOG's folder, with spaces the game would split: a sound one starts with no question"
quake2=$game
game="$HOME/.wine/drive_c/GOG Games/Quake II"
mkdir -p "$game/baseq2" "$game/obrisk"
install -m 644 "$recorder" "$game/quake2.exe"
install -m 644 "$recorder" "$game/obrisk/gamex86.dll"  # of the game's own machine
/usr/bin/python3 - "$game/baseq2/pak0.pak" <<'PAK'
import struct, sys
name = b"maps/base1.bsp".ljust(56, b"\0")
open(sys.argv[1], "wb").write(b"PACK" + struct.pack("<ii", 12, 64) + name + struct.pack("<ii", 12, 0))
PAK
settings 'C:\GOG Games\Quake II\'
start
keys space
recorded "\"C:\\GOG Games\\Quake II\\quake2.exe\" +set basedir .$options" 'C:\GOG Games\Quake II'
ended || fail "the launcher did not end after the launch"

step "without the bots' library: asked, and Yes starts the line as it stands"
rm "$game/obrisk/gamex86.dll"
start
keys space
told_only "\"C:\\GOG Games\\Quake II\\obrisk\\gamex86.dll\" is missing: the game would start without the Obrisk bots.

Start the game anyway?"
keys alt+y
recorded "\"C:\\GOG Games\\Quake II\\quake2.exe\" +set basedir .$options" 'C:\GOG Games\Quake II'
ended || fail "the launcher did not end after the launch"
game=$quake2

step "a quake2.exe Wine cannot run: the window comes back with Wine's words"
settings 'c:\quake2\'
head -c 1024 "$recorder" >"$game/quake2.exe"  # its headers, without the rest
start
keys space
told 'Wine could not start "c:\quake2\quake2.exe": ShellExecuteEx failed: File not found. (the file is there: Wine cannot run it)'
install -m 644 "$recorder" "$game/quake2.exe"

step "a prefix owned by another user: Wine's words, and nothing started"
start
chown nobody "$HOME/.wine"
keys space
chown "$(id -u)" "$HOME/.wine"
told "Wine could not start \"c:\\quake2\\quake2.exe\": wine: '$HOME/.wine' is not owned by you"

step "Close on Launch unchecked: a game that ends with 2 is told with its code"
printf 2 >"$game/exit.txt"
start
keys shift+Tab space Tab space  # "Close on Launch" off, then "LAUNCH!"
text=$(/usr/bin/python3 "$here/message_text.py" "$launcher_pid" "$OBRISK_MESSAGE_TITLE") ||
    fail "no message box"
[[ "$text" =~ ^"The game ended after "[0-9]+" second"s?" with exit code 2. Wine passes on only the low byte of the game's exit code."$ ]] ||
    fail "the launcher said"$'\n'"$text"
rm "$game/exit.txt" "$game/record.txt"
kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended after its message"
kill "$launcher_pid"
wait "$launcher_pid" 2>/dev/null || true

step "the game's Linux folder as the Quake II directory"
settings "$game/"
start
keys space
told "\"$game/quake2.exe\" is a Windows program: write the Quake II directory as Wine names it, \"c:\\quake2\\\", so that the game can read the paths in its command line."

step "no wine on PATH"
settings 'c:\quake2\'
mkdir -p "$tmp/no wine"
start PATH="$tmp/no wine"
keys space
told '"c:\quake2\quake2.exe" is a Windows program; Wine, which starts Windows programs on Linux, is not installed (Debian package "wine").'

step "the readme button opens the prefix's file"
mkdir -p "$XDG_DATA_HOME/applications"
cat >"$tmp/fake-editor" <<EDITOR
#!/bin/sh
printf '%s\n' "\$1" > "$tmp/opened.part" && mv "$tmp/opened.part" "$tmp/opened"
EDITOR
chmod +x "$tmp/fake-editor"
printf '[Desktop Entry]\nType=Application\nName=Fake Editor\nExec=%s %%f\nMimeType=text/plain;\n' \
    "$tmp/fake-editor" >"$XDG_DATA_HOME/applications/fake-editor.desktop"
settings 'c:\quake2\'
printf '[Default Applications]\ntext/plain=fake-editor.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
start
tabs 28 && keys space  # "View Obrisk Bot Readme.txt"
for _ in $(seq 100); do [[ -e "$tmp/opened" ]] && break; sleep 0.1; done
[[ -e "$tmp/opened" ]] || fail "no editor started; the launcher said: $(cat "$tmp/launcher.log")"
[[ "$(cat "$tmp/opened")" == "$game/obrisk/readme.txt" ]] || fail "the editor opened $(cat "$tmp/opened")"
kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended after the editor button"
echo "1 passed, 0 failed"
