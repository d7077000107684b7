#!/usr/bin/env bash
# Screenshots of every window of the Windows edition at 96 and 144 dpi (Wine's LogPixels), for
# anyone to look at; the launcher quits by its menu's access keys each time. A setup is saved
# on the way, in a store emptied of setups first, for the Setups window to list one; the Find
# window lists a Quake II in a Steam library that Steam's key names, both made here.
# Usage: screenshots.sh LAUNCHER_EXE SCREENSHOT_DIR
set -euo pipefail
launcher=$1
shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/wine_keys.sh"
# Maps for Installed Maps to list, in a Quake II directory of their own (c:\quake2\ is the
# recording game's), which the launcher starts with.
/usr/bin/python3 "$(dirname "$0")/../support/write_game_maps.py" "${WINEPREFIX:-$HOME/.wine}/drive_c/q2maps"

setups_key='HKCU\Software\VB and VBA Program Settings\Obrisk2\Setups'

steam_key='HKCU\Software\Valve\Steam'
steam="$WINEPREFIX/drive_c/Obrisk Screenshots/Steam"
restore() {
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
    wine reg delete "$steam_key" /v SteamPath /f >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX/drive_c/Obrisk Screenshots"
}
trap restore EXIT
game="$steam/steamapps/common/Quake 2"
mkdir -p "$game/obrisk" "$game/baseq2/maps"
echo '"AppState" { "installdir" "Quake 2" }' >"$steam/steamapps/appmanifest_2320.acf"
pe() { { printf 'MZ'; head -c 58 /dev/zero; printf '\x40\0\0\0PE\0\0\x4c\x01'; head -c 186 /dev/zero; } >"$1"; }
pe "$game/quake2.exe"
pe "$game/obrisk/gamex86.dll"
touch "$game/baseq2/maps/"{base1,base2,q2dm1}.bsp
quietly wine reg add "$steam_key" /v SteamPath /t REG_SZ /d 'C:\Obrisk Screenshots\Steam' /f
for dpi in 96 144; do
    quietly wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    wine reg delete "$setups_key" /f >/dev/null 2>&1 || true
    quietly wine reg add "${setups_key%Setups}Path" /v pth /t REG_SZ /d 'c:\q2maps\' /f
    start "$launcher"
    import -window "$window" "$shots/main-window-${dpi}dpi.png"
    # Two digits in each of the narrowest boxes, to be seen whole; Tab selects a box's text.
    tabs 29 && typed "25" && keys Tab && typed "30"  # TimeLimit, FragLimit
    import -window "$window" "$shots/main-window-typed-${dpi}dpi.png"
    tabs 32 && keys space  # round to "Add / Remove Maps"
    manager=$(focused_window "$OBRISK_MAP_MANAGER_TITLE")
    import -window "$manager" "$shots/map-manager-${dpi}dpi.png"
    keys alt+F4   # the map manager closes, and the main window is active again
    keys alt+f a  # File > Save Setup As...
    dialog=$(focused_window "$OBRISK_SAVE_SETUP_TITLE")
    typed "CTF night / 2"
    import -window "$dialog" "$shots/save-setup-as-${dpi}dpi.png"
    keys Return   # OK, the default button: saved, and the main window is active again
    keys alt+f s  # File > Setups...
    dialog=$(focused_window "$OBRISK_SETUPS_TITLE")
    keys Down     # the one setup picked
    import -window "$dialog" "$shots/setups-${dpi}dpi.png"
    keys Escape   # Close, the cancel button
    keys alt+f m  # File > Installed Maps..., on the maps written above
    dialog=$(focused_window "$OBRISK_INSTALLED_MAPS_TITLE")
    keys Down Down  # the third map picked
    import -window "$dialog" "$shots/installed-maps-${dpi}dpi.png"
    keys Escape   # Close, the cancel button
    keys alt+f f  # File > Find Quake II...
    dialog=$(focused_window "$OBRISK_FIND_TITLE")
    import -window "$dialog" "$shots/find-quake2-${dpi}dpi.png"
    keys Escape   # Close, the cancel button
    keys alt+f q  # File > Quit
    ended || fail "File > Quit did not end the launcher at $dpi dpi"
done
echo "screenshots in $shots"
