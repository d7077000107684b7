#!/usr/bin/env bash
# The real launcher under Xvfb, driven by keys only as a player would: set the options, launch,
# and check what the fake game received, that the launcher ended and that its window has a
# fixed size. Saves screenshots of every window at 96 and 144 dpi for anyone to look at.
# Usage: launch_by_keys.sh LAUNCHER SCREENSHOT_DIR
set -euo pipefail
launcher=$1
shots=$2
mkdir -p "$shots"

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
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
titles

start_xvfb "$tmp" -dpi 96
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# over TEXT: TEXT in place of what the box holds.
over() { keys ctrl+a && typed "$1"; }

# Starts the launcher and waits for its main window, which it gives the focus (no window
# manager runs here to do it).
start() {
    "$launcher" >"$tmp/launcher.log" 2>&1 &
    launcher_pid=$!
    pids+=("$launcher_pid")
    window=$(focused_window "$OBRISK_MAIN_TITLE" 20) ||
        fail "the main window did not appear; the launcher said: $(cat "$tmp/launcher.log")"
}

# A home for the Find window to search: Quake II with the bots in ~/.wine, and Steam's copy,
# which no prefix has a drive for.
home="$tmp/home"
pe() {
    mkdir -p "$(dirname "$1")"
    { printf 'MZ'; head -c 58 /dev/zero; printf '\x40\0\0\0PE\0\0\x4c\x01'; head -c 186 /dev/zero; } >"$1"
}
mkdir -p "$home/.wine/drive_c/quake2/baseq2/maps" "$home/.wine/dosdevices"
ln -s ../drive_c "$home/.wine/dosdevices/c:"
echo "WINE REGISTRY Version 2" >"$home/.wine/system.reg"
pe "$home/.wine/drive_c/quake2/quake2.exe"
pe "$home/.wine/drive_c/quake2/obrisk/gamex86.dll"
touch "$home/.wine/drive_c/quake2/baseq2/maps/"{base1,base2,q2dm1}.bsp
steamapps="$home/.steam/steam/steamapps"
mkdir -p "$steamapps"
echo '"AppState" { "installdir" "Quake 2" }' >"$steamapps/appmanifest_2320.acf"
pe "$steamapps/common/Quake 2/quake2.exe"
# Maps with titles in that Quake II, for Installed Maps to list once Find has put it in the box.
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../support/write_game_maps.py" "$home/.wine/drive_c/quake2"

# Every window at each density; Qt scales its logical pixels as on a high-DPI screen.
for dpi in 96 144; do
    scale=$(awk "BEGIN { print $dpi / 96 }")
    HOME="$home" QT_SCALE_FACTOR=$scale start
    import -window root -crop "$(awk "BEGIN { printf \"%dx%d+0+0\", 520 * $scale, 520 * $scale }")" \
        "$shots/main-window-${dpi}dpi.png"
    # Two digits in each of the narrowest boxes, to be seen whole.
    tabs 29 && over "25" && keys Tab && over "30"  # TimeLimit, FragLimit
    import -window root -crop "$(awk "BEGIN { printf \"%dx%d+0+0\", 520 * $scale, 520 * $scale }")" \
        "$shots/main-window-typed-${dpi}dpi.png"
    tabs 32 && keys space  # round to "Add / Remove Maps"
    manager=$(focused_window "$OBRISK_MAP_MANAGER_TITLE" 10) || fail "the map manager did not open"
    import -window "$manager" "$shots/map-manager-${dpi}dpi.png"
    # The setups windows, modal over the main window: two names saved, then the list.
    for name in "CTF night / 2 ($dpi)" "co-op \\ für b ($dpi)"; do
        focused_window "$OBRISK_MAIN_TITLE" 10 >/dev/null || fail "the main window went"
        keys alt+f a
        saver=$(focused_window "$OBRISK_SAVE_SETUP_TITLE" 10) || fail "Save Setup As did not open"
        typed "$name"
        import -window "$saver" "$shots/save-setup-${dpi}dpi.png"
        keys Return
    done
    focused_window "$OBRISK_MAIN_TITLE" 10 >/dev/null || fail "the main window went"
    keys alt+f s
    setups=$(focused_window "$OBRISK_SETUPS_TITLE" 10) || fail "Setups did not open"
    keys Down
    import -window "$setups" "$shots/setups-${dpi}dpi.png"
    keys Escape
    focused_window "$OBRISK_MAIN_TITLE" 10 >/dev/null || fail "the main window went"
    keys alt+f f
    find=$(focused_window "$OBRISK_FIND_TITLE" 10) || fail "Find Quake II did not open"
    import -window "$find" "$shots/find-quake2-${dpi}dpi.png"
    keys Down Return  # Steam's copy, which Use refuses
    focused_window "$OBRISK_MESSAGE_TITLE" 10 >/dev/null || fail "Use did not refuse Steam's copy"
    keys Return
    focused_window "$OBRISK_FIND_TITLE" 10 >/dev/null || fail "Find Quake II went with the refusal"
    keys Up Return    # the one in ~/.wine
    focused_window "$OBRISK_MAIN_TITLE" 10 >/dev/null || fail "Use did not close Find Quake II"
    grep -qF 'pth=C:\\quake2\\' "$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf" ||
        fail "Use did not store the directory: $(cat "$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf")"
    keys alt+f m  # the maps of the Quake II Use put in the box
    maps=$(focused_window "$OBRISK_INSTALLED_MAPS_TITLE" 10) || fail "Installed Maps did not open"
    keys Down Down  # the third map picked
    import -window "$maps" "$shots/installed-maps-${dpi}dpi.png"
    keys Escape
    kill "$launcher_pid"
    wait "$launcher_pid" 2>/dev/null || true
done

# The fake game, in a Quake II directory whose name has a space in it.
dir="$tmp/my quake/"
mkdir -p "$dir"
cat >"${dir}quake2.exe" <<SCRIPT
#!/bin/sh
{ pwd -P; for a in "\$@"; do printf '%s\n' "\$a"; done; } > "$tmp/record.part"
mv "$tmp/record.part" "$tmp/record"
SCRIPT
chmod +x "${dir}quake2.exe"

start
hints=$(xprop -id "$window" WM_NORMAL_HINTS _MOTIF_WM_HINTS)
min=$(sed -n 's/.*minimum size: //p' <<<"$hints")
max=$(sed -n 's/.*maximum size: //p' <<<"$hints")
[[ -n "$min" && "$min" == "$max" ]] || fail "the window can be resized: $hints"
functions=$(sed -n 's/^_MOTIF_WM_HINTS.* = [^,]*, \([^,]*\),.*/\1/p' <<<"$hints")
(( (functions & (1 | 8 | 16)) == 0 )) || fail "the window can be minimised or maximised: $hints"

# Focus starts on "LAUNCH!", and comes back there after the menu.
keys alt+f r                      # File > Remember Options
keys Tab && over "$dir"           # Quake II Directory
keys Tab && over "q2dm3"          # Map
keys Tab && over "2"              # Bot Skill
tabs 2 && keys space              # past the command line to "Set"
keys Tab && over "6"              # # of Bots
keys Tab && keys space            # Teamplay, by keyboard: the bots stay
keys Tab && keys space            # Bot Auto Skill
tabs 2 && keys space              # past Players per Team: No Health
tabs 2 && keys space              # No Falling Damage
tabs 11 && keys space             # Fixed FOV
tabs 6 && over "20"               # TimeLimit
keys Tab && over "30"             # FragLimit
tabs 6 && keys space              # past Close on Launch (checked) to "LAUNCH!"

for _ in $(seq 100); do [[ -e "$tmp/record" ]] && break; sleep 0.1; done
[[ -e "$tmp/record" ]] || fail "the game did not start; launcher said: $(cat "$tmp/launcher.log")"

# The folder has a space, which the game would split at: its own default "." names it.
line="${dir}quake2.exe +set basedir . +set gamedir obrisk +set game obrisk +timelimit 20"
line+=" +fraglimit 30 +teamplay 1 +set bot_num 6 +skill 2 +dmflags 32777 +bot_auto_skill 1"
line+=" +map q2dm3"
# The program's path has a space, so the arguments start after it; the rest splits at spaces.
read -ra words <<<"${line#"${dir}quake2.exe "}"
expected=$(printf '%s\n' "${dir%/}" "${words[@]}")
[[ "$(cat "$tmp/record")" == "$expected" ]] ||
    fail "the game got"$'\n'"$(cat "$tmp/record")"$'\n'"instead of"$'\n'"$expected"

for _ in $(seq 50); do kill -0 "$launcher_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher did not end after the launch"
wait "$launcher_pid" || fail "the launcher ended with status $?"
grep -qF "pth=${dir}" "$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf" ||
    fail "the directory was not stored: $(cat "$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf")"

# Started again, the remembered options give the same line: LAUNCH! at once starts the same.
mv "$tmp/record" "$tmp/record.first"
start
keys space
for _ in $(seq 100); do [[ -e "$tmp/record" ]] && break; sleep 0.1; done
[[ -e "$tmp/record" ]] || fail "the game did not start again; launcher said: $(cat "$tmp/launcher.log")"
cmp -s "$tmp/record.first" "$tmp/record" ||
    fail "the remembered options gave"$'\n'"$(cat "$tmp/record")"$'\n'"instead of"$'\n'"$(cat "$tmp/record.first")"
for _ in $(seq 50); do kill -0 "$launcher_pid" 2>/dev/null || break; sleep 0.1; done
echo "2 passed, 0 failed"
