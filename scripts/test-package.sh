#!/usr/bin/env bash
# Builds the Debian package and checks it as a desktop program: the desktop entry and metainfo
# pass their validators, the package holds what it should and depends on what it needs, and the
# launcher it installs starts from PATH with its window and icon. Under CI (CI=true, as root)
# the package is really installed and removed again; elsewhere it is unpacked into a scratch root.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh desktop-file-utils appstream dpkg-dev file
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"

id=$(sed -n 's/^Icon=//p' "$build"/packaging/*.desktop)
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$build/packaging/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$build/packaging/$id.metainfo.xml" ||
    fail "the metainfo is not valid"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/obrisk-launch_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6core6 fonts-liberation2 libglib2.0-0; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
[[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "the package names no maintainer"

expected="./usr/bin/obrisk-launch
./usr/share/applications/$id.desktop
./usr/share/doc/obrisk-launch/copyright
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[[ "$files" == "$expected" ]] || fail "the package holds"$'\n'"$files"$'\n'"instead of"$'\n'"$expected"

scratch=$(mktemp -d)
xvfb=""
cleanup() {
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
source scripts/xvfb.sh
start_xvfb "$scratch"
xvfb=$XVFB_PID
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Starts obrisk-launch as PATH finds it and checks its window and icon.
starts_from_path() {
    local program
    program=$(command -v obrisk-launch) || fail "obrisk-launch is not on PATH"
    obrisk-launch &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Obrisk Launch 1.2 FINAL$' |
        head -n 1) || fail "$program showed no window"
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" ||
        fail "$program's window has no icon"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$program starts and shows its window with its icon"
}

if [[ "${CI:-}" == true && $(id -u) -eq 0 ]]; then
    apt-get install -y -qq "./$deb" >/dev/null
    [[ "$(command -v obrisk-launch)" == /usr/bin/obrisk-launch ]] || fail "not installed on PATH"
    for f in $expected; do [[ -e "${f#.}" ]] || fail "${f#.} was not installed"; done
    starts_from_path
    apt-get remove -y -qq obrisk-launch >/dev/null
    for f in $expected; do [[ ! -e "${f#.}" ]] || fail "${f#.} is left after the removal"; done
else
    dpkg -x "$deb" "$scratch/root"
    PATH="$scratch/root/usr/bin:$PATH" starts_from_path
fi
echo "1 passed, 0 failed"
