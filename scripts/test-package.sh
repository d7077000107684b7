#!/usr/bin/env bash
# Builds the Debian package and checks it as a Debian user would: lintian finds nothing, the
# desktop entry and metainfo pass their validators, the package holds what it should, depends on
# what it needs and its changelog names its version, and the program its desktop entry names
# starts with its window and icon and, with the Windows Quake II at C:\quake2 in a Wine prefix,
# starts the game with one key. Under CI (CI=true, as root) the package is really installed
# and removed again; elsewhere it is unpacked into a scratch root.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh --test desktop-file-utils appstream lintian \
    wine wine64 g++-mingw-w64-x86-64-posix
deb=$(scripts/build-package.sh)
source scripts/lib.sh
titles "$(dirname "$deb")"

# The recording Windows game, from the Windows build (made here when that build has not run).
recorder=build/windows/tests/record_launch.exe
if [[ ! -f "$recorder" ]]; then
    quietly cmake -S . -B build/windows -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DOBRISK_WITH_QT=OFF
    quietly cmake --build build/windows --target record_launch
fi

# No tag is overridden; an override would be listed here by --show-overrides.
lintian --fail-on error,warning --display-info --show-overrides "$deb" ||
    fail "lintian finds fault with $deb"

scratch=$(mktemp -d)
cleanup() {
    local status=$?
    stop_xvfb "$status"
    rm -rf "$scratch"
}
trap cleanup EXIT
root=$scratch/root
dpkg -x "$deb" "$root"

desktop=$(ls "$root"/usr/share/applications/*.desktop)
id=$(sed -n 's/^Icon=//p' "$desktop")
program=$(sed -n 's/^Exec=//p' "$desktop")
[[ "$program" == /usr/games/obrisk-launch ]] ||
    fail "the desktop entry starts \"$program\", not /usr/games/obrisk-launch"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo is not valid"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6core6 fonts-liberation2 libglib2.0-0; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
suggests=$(dpkg-deb -f "$deb" Suggests)
[[ "$suggests" == "wine, fonts-wine" ]] || fail "the package suggests \"$suggests\", not wine and fonts-wine"
[[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "the package names no maintainer"
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "the package is not in the section games"
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/obrisk-launch/changelog.gz" >"$scratch/changelog"
logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[[ "$logged" == "$version" ]] || fail "the changelog's last entry is $logged, the package $version"

expected="./usr/games/obrisk-launch
./usr/share/applications/$id.desktop
./usr/share/doc/obrisk-launch/changelog.gz
./usr/share/doc/obrisk-launch/copyright
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man6/obrisk-launch.6.gz
./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[[ "$files" == "$expected" ]] || fail "the package holds"$'\n'"$files"$'\n'"instead of"$'\n'"$expected"

start_xvfb "$scratch"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Starts the program at the path given and checks its window and icon.
starts() {
    local program=$1
    "$program" &
    local pid=$!
    local window
    window=$(visible_window "$OBRISK_MAIN_TITLE" 20) || fail "$program showed no window"
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" ||
        fail "$program's window has no icon"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$program starts and shows its window with its icon"
}

if [[ "${CI:-}" == true && $(id -u) -eq 0 ]]; then
    apt-get install -y -qq "./$deb" >/dev/null
    for f in $expected; do [[ -e "${f#.}" ]] || fail "${f#.} was not installed"; done
    [[ "$(man -w obrisk-launch)" == /usr/share/man/man6/obrisk-launch.6.gz ]] ||
        fail "man finds no obrisk-launch(6)"
    starts "$program"
    tests/e2e/wine_game.sh "$program" "$recorder" --one-key
    apt-get remove -y -qq obrisk-launch >/dev/null
    for f in $expected; do [[ ! -e "${f#.}" ]] || fail "${f#.} is left after the removal"; done
else
    starts "$root$program"
    tests/e2e/wine_game.sh "$root$program" "$recorder" --one-key
fi
echo "1 passed, 0 failed"
