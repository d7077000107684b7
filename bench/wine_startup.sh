#!/usr/bin/env bash
# Start-up of the Windows edition under Wine against Wine's own notepad.exe, in turns, in one
# prefix with its Wine server kept up: from exec to the main window mapped, and each program's
# peak resident memory once its window is up.
# Usage: bench/wine_startup.sh OBRISK_LAUNCH_EXE [RUNS]   (a Release build of the Windows edition)
set -euo pipefail
exe=$(realpath "${1:?obrisk-launch.exe}")
runs=${2:-10}

tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$tmp"
mkdir -p "$WINEPREFIX"
wineserver -p
wine cmd /c exit >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1

# once TITLE PROGRAM...: milliseconds to the window mapped, then the peak memory in kB.
once() {
    local title=$1 start pid
    shift
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.01; done
    local ms=$((($(date +%s%N) - start) / 1000000))
    sleep 0.5
    local peak
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$ms $peak"
}

declare -a launcher notepad
for _ in $(seq "$runs"); do
    launcher+=("$(once "Obrisk Launch 1.2 FINAL" wine "$exe")")
    notepad+=("$(once "Untitled - Notepad" wine notepad.exe)")
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
report() {
    local name=$1
    shift
    printf '%-16s %6s ms to the window (median of %d), peak memory %6s kB\n' "$name" \
        "$(printf '%s\n' "$@" | cut -d' ' -f1 | median)" "$#" \
        "$(printf '%s\n' "$@" | cut -d' ' -f2 | median)"
}
report obrisk-launch "${launcher[@]}"
report notepad.exe "${notepad[@]}"
l=$(printf '%s\n' "${launcher[@]}" | cut -d' ' -f1 | median)
n=$(printf '%s\n' "${notepad[@]}" | cut -d' ' -f1 | median)
awk -v l="$l" -v n="$n" 'BEGIN { printf "ratio obrisk-launch / notepad: %.2f\n", l / n }'
