#!/usr/bin/env bash
# The Windows edition under Wine, driven by keys only as a player would: from a first start to
# "LAUNCH!", which must start c:\quake2\quake2.exe (a recorder) with the box's line, from
# C:\quake2, maximised, and end the launcher; then a map added in the map manager must be listed
# by a later start after the Wine server has gone, so that it came from the registry files;
# and with "Remember Options" checked, a start gives the last game's line again and the session's
# end keeps a change made since; and a game that ends with a code other than 0 is told while the
# launcher stays.
# Usage: launch_by_keys.sh LAUNCHER_EXE RECORDER_EXE
set -euo pipefail
launcher=$1
recorder=$2
source "$(dirname "$0")/wine_keys.sh"

game="$WINEPREFIX/drive_c/quake2"
rm -rf "$game" && mkdir -p "$game"
cp "$recorder" "$game/quake2.exe"
wine reg delete 'HKCU\Software\VB and VBA Program Settings\Obrisk2' /f >/dev/null 2>&1 || true

# recorded LINE: the game was started with LINE, from C:\quake2, maximised, and the launcher
# ended.
recorded() {
    for _ in $(seq 100); do [[ -e "$game/record.txt" ]] && break; sleep 0.1; done
    [[ -e "$game/record.txt" ]] || fail "the game did not start"
    mapfile -t got < <(tr -d '\r' <"$game/record.txt")
    rm "$game/record.txt"
    [[ "${got[0]}" == "$1" ]] || fail "the game got the line"$'\n'"${got[0]}"$'\n'"instead of"$'\n'"$1"
    # Windows paths are the same in any case: Wine keeps the letter as the launcher gave it.
    [[ "${got[1],,}" == 'c:\quake2' ]] || fail "the game ran in ${got[1]}"
    [[ "${got[2]}" == 3 ]] || fail "the game was shown with state ${got[2]}, not maximised"
    ended || fail "the launcher did not end after the launch"
}

line='c:\quake2\quake2.exe +set basedir c:\quake2\ +set gamedir obrisk +set game obrisk'

# First start; the focus is on "LAUNCH!".
start "$launcher"
tabs 2 && typed "q2dm3"  # Map: typed, it enters when the focus leaves
keys Tab && typed "2"    # Bot Skill
tabs 2 && keys space     # past the command line to "Set"
keys Tab && typed "6"    # # of Bots
keys Tab && keys space   # Teamplay, by keyboard: the bots stay
keys Tab && keys space   # Bot Auto Skill
tabs 2 && keys space     # past Players per Team to No Health
tabs 26 && keys Return   # round to "LAUNCH!"
recorded "$line +timelimit 0 +fraglimit 0 +teamplay 1 +set bot_num 6 +skill 2 +dmflags 1 +bot_auto_skill 1 +map q2dm3"

# A map with a space in its name, added in the map manager.
start "$launcher"
tabs 26 && keys space  # "Add / Remove Maps"
focused_window "$OBRISK_MAP_MANAGER_TITLE" >/dev/null
typed "my map" && keys Tab space
focused_window "$OBRISK_MESSAGE_TITLE" >/dev/null  # the add's message
keys Return
wineserver -k
ended || fail "the launcher outlived the Wine server"
grep -q '"List1"="my map"' "$WINEPREFIX/user.reg" || fail "the map is not in the registry files"

# A second start lists it last, after the 55 built-in maps: the arrow keys pick it (more
# presses than items stay on the last).
start "$launcher"
tabs 2 && keys $(printf 'Down %.0s' $(seq 70))
keys shift+Tab shift+Tab Return
recorded "$line +timelimit 0 +fraglimit 0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 +bot_auto_skill 0 +map my map"

# With "Remember Options" checked, the next start gives the same line, byte for byte.
remembered="$line +timelimit 25 +fraglimit 30 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 +bot_auto_skill 0 +map base1"
start "$launcher"
keys alt+f r                      # File > Remember Options; the focus comes back to "LAUNCH!"
tabs 29 && typed "25"             # TimeLimit
keys Tab && typed "30"            # FragLimit
tabs 6 && keys Return             # round to "LAUNCH!"
recorded "$remembered"
start "$launcher"
keys Return
recorded "$remembered"

# A change made since is kept by the session's end (WM_ENDSESSION, which "wineboot -e" sends),
# not by the key itself.
start "$launcher"
tabs 29 && typed "40"  # TimeLimit
wineserver -k && ended
grep -q 'timelimit=25;' "$WINEPREFIX/user.reg" || fail "a key was written before the player was done"
start "$launcher"
tabs 29 && typed "40"
quietly wineboot -e
wineserver -k && ended
grep -q 'timelimit=40;' "$WINEPREFIX/user.reg" || fail "the session's end lost the change"

# "Close on Launch" unchecked: a game that ends with a code other than 0 is told, by the loop
# that waits on its process, and the launcher stays.
printf 2 >"$game/exit.txt"
start "$launcher"
keys shift+Tab space Tab space  # "Close on Launch" off, then "LAUNCH!"
focused_window "$OBRISK_MESSAGE_TITLE" >/dev/null || fail "the game's end was not told"
kill -0 "$launcher_pid" 2>/dev/null || fail "the launcher ended with the game"
rm -f "$game/exit.txt"
keys Return
wineserver -k
echo "3 passed, 0 failed"
