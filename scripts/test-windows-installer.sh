#!/usr/bin/env bash
# The Windows edition as a player gets it: builds the release program, checks its size and that
# it needs only system DLLs, builds the installer and the portable zip, and under Wine installs
# silently, starts the program the Start-menu shortcut points at, installs over that install,
# and uninstalls, leaving nothing behind but the launcher's settings.
# Usage: scripts/test-windows-installer.sh [--werror]
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib.sh
flags=(-DCMAKE_BUILD_TYPE=Release -DOBRISK_WITH_QT=OFF -DBUILD_TESTING=OFF)
for arg in "$@"; do
    case "$arg" in
        --werror) flags+=(-DOBRISK_WERROR=ON) ;;
        *) usage ;;
    esac
done
step() { echo "installer: $*"; }

scripts/setup-debian.sh wine wine64 fonts-wine nsis unzip g++-mingw-w64-x86-64-posix
build=build/windows-release
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    "${flags[@]}" >/dev/null
cmake --build "$build"
titles "$build"

stage="$build/stage"
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
exe="$stage/obrisk-launch.exe"
[[ "$(x86_64-w64-mingw32-objdump -t "$exe")" == *"no symbols"* ]] || fail "obrisk-launch.exe is not stripped"

# Everything the program loads must come with Windows itself.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|ole32|oleaut32|uxtheme|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
echo "obrisk-launch.exe imports:" $imports
for dll in $imports; do
    [[ "${dll,,}" =~ $system_dlls ]] || fail "obrisk-launch.exe needs $dll, which Windows does not have"
done

size_below() {
    local file=$1 limit=$2 size
    size=$(stat -c %s "$file")
    echo "$(basename "$file"): $size bytes"
    (( size < limit )) || fail "$(basename "$file") is $size bytes, more than $limit"
}
size_below "$exe" $((2 * 1024 * 1024))

rm -f "$build"/obrisk-launch-*-win64.{exe,zip}
(cd "$build" && cpack -G "NSIS;ZIP" >/dev/null)
installer=$(echo "$build"/obrisk-launch-*-win64.exe)
zip=$(echo "$build"/obrisk-launch-*-win64.zip)
[[ -f "$installer" && -f "$zip" ]] || fail "cpack made no installer or zip"
size_below "$installer" $((3 * 1024 * 1024))
size_below "$zip" $((3 * 1024 * 1024))

folder=$(basename "$zip" .zip)
listing=$(unzip -Z1 "$zip" | sort)
[[ "$listing" == "$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.md" "$folder/obrisk-launch.exe")" ]] ||
    fail "the zip holds: $listing"
unzip -p "$zip" "$folder/obrisk-launch.exe" | cmp -s - "$exe" || fail "the zip holds another program than the one built"

scratch=$(mktemp -d)
# No menu entries on the desktop outside the prefix for the shortcut the installer makes.
wine_env "$scratch"
launcher=""
cleanup() {
    local status=$?
    [[ -n "$launcher" ]] && kill "$launcher" 2>/dev/null
    wineserver -k 2>/dev/null || true
    stop_xvfb "$status"
    rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb "$scratch"
# The prefix made and every process of its making ended before anything is installed.
make_wine_prefix

in_wine() { timeout 60 wine "$@" 2>/dev/null | tr -d '\r'; }
# unix_folder NAME: the Linux path of the folder Wine's %NAME% names.
unix_folder() {
    local folder
    folder=$(in_wine cmd /c echo "%$1%") || fail "Wine's cmd could not tell %$1%"
    [[ -n "$folder" && "$folder" != "%$1%" ]] || fail "Wine names no folder %$1%"
    winepath -u "$folder" 2>/dev/null || fail "winepath finds no Linux path for $folder"
}
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Obrisk Launch'
settings_key='HKCU\Software\VB and VBA Program Settings\Obrisk2\Path'
installed="$(unix_folder LOCALAPPDATA)/Programs/Obrisk Launch"
shortcut="$(unix_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Obrisk Launch.lnk"

# A player's settings from before, which no install or uninstall may touch.
in_wine reg add "$settings_key" /v pth /t REG_SZ /d 'd:\games\quake2\' /f >/dev/null ||
    fail "the settings from before could not be written"

step "installing silently"
timeout 60 wine "$installer" /S || fail "the installer failed"
for f in obrisk-launch.exe LICENSE.txt README.md Uninstall.exe; do
    [[ -f "$installed/$f" ]] || fail "no $f in $installed"
done
cmp -s "$installed/obrisk-launch.exe" "$exe" || fail "the installed program is not the one built"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut at $shortcut"
entry=$(timeout 60 wine reg query "$uninstall_key" 2>&1 | tr -d "\r") || fail "no entry among the installed programs: $entry"
grep -q 'DisplayName *REG_SZ *Obrisk Launch$' <<<"$entry" || fail "the entry has no name: $entry"
grep -q 'UninstallString *REG_SZ *".*\\Obrisk Launch\\Uninstall.exe"$' <<<"$entry" ||
    fail "the entry names no uninstaller: $entry"

# The shortcut's target is the local path kept in its link information.
target=$(strings -a "$shortcut" | grep -iE '^[a-z]:\\.*\.exe$' | sed -n 1p)
[[ -n "$target" ]] || fail "the shortcut has no target"
[[ "$(winepath -u "$target" 2>/dev/null)" -ef "$installed/obrisk-launch.exe" ]] ||
    fail "the shortcut points at $target"
step "starting $target"
wine "$target" >/dev/null 2>&1 &
launcher=$!
visible_window "$OBRISK_MAIN_TITLE" 30 >/dev/null ||
    fail "the installed program showed no main window"
in_wine taskkill /im obrisk-launch.exe >/dev/null || fail "taskkill could not close the program"
timeout 30 tail --pid="$launcher" -f /dev/null || fail "the program did not end when closed"
launcher=""

step "installing over the first install"
: >"$installed/obrisk-launch.exe"  # as if an older program were there
timeout 60 wine "$installer" /S || fail "the second install failed"
cmp -s "$installed/obrisk-launch.exe" "$exe" || fail "the second install left the old program"
[[ -f "$shortcut" ]] || fail "the second install lost the shortcut"

step "uninstalling silently"
# The uninstaller runs on from a copy of itself in the temporary folder and returns at once.
timeout 60 wine "$installed/Uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 150); do [[ -e "$installed" ]] || break; sleep 0.2; done
[[ ! -e "$installed" ]] || fail "the uninstaller left $(find "$installed" | tr '\n' ' ')"
[[ ! -e "$shortcut" ]] || fail "the uninstaller left the shortcut"
left=$(find "$WINEPREFIX/drive_c" -iname '*obrisk*')
[[ -z "$left" ]] || fail "the uninstaller left $left"
! in_wine reg query "$uninstall_key" >/dev/null || fail "the uninstaller left its entry"
in_wine reg query "$settings_key" /v pth | grep -q 'pth *REG_SZ *d:\\games\\quake2\\$' ||
    fail "the uninstaller took the settings"
step "passed"
