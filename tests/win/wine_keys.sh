# Sourced by the tests that drive the Windows edition under Wine by keys: start it, wait for a
# window, press keys. Needs WINEPREFIX and DISPLAY, as scripts/test-windows.sh sets them.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
keys() { xdotool key --delay 40 "$@"; }
typed() { xdotool type --delay 40 "$1"; }
tabs() { for _ in $(seq "$1"); do keys Tab; done; }

# waitfor TITLE: the id of the visible window with this title, focused (no window manager runs
# to give it the focus).
waitfor() {
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) ||
        fail "no window \"$1\" appeared"
    xdotool windowfocus --sync "$id"
    sleep 0.3  # painted
    echo "$id"
}

# start LAUNCHER: runs it and waits for the main window; sets launcher_pid and window.
start() {
    wine "$1" >/dev/null 2>&1 &
    launcher_pid=$!
    window=$(waitfor "Obrisk Launch 1.2 FINAL")
}

# ended: true once the launcher started last has ended, within five seconds.
ended() {
    for _ in $(seq 50); do kill -0 "$launcher_pid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}
