# Sourced by the tests that drive the Windows edition under Wine by keys: start it, wait for a
# window, press keys. Needs WINEPREFIX and DISPLAY, as scripts/test-windows.sh sets them, and
# the window titles, as CTest sets them.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
titles
# shellcheck disable=SC2034  # read by keys and typed
KEY_DELAY=40  # ms: Wine takes keys more slowly than Qt

# start LAUNCHER: runs it and waits for the main window; sets launcher_pid and window.
start() {
    wine "$1" >/dev/null 2>&1 &
    launcher_pid=$!
    window=$(focused_window "$OBRISK_MAIN_TITLE")
}

# ended: true once the launcher started last has ended, within five seconds.
ended() {
    for _ in $(seq 50); do kill -0 "$launcher_pid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}
