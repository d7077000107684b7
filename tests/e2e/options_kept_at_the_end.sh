#!/usr/bin/env bash
# The remembered options reach the settings file when the player is done with them, not at each
# key: File > Quit and SIGTERM (how a session's end reaches a Linux program) keep the last
# change; a kill -9 loses only the change since and leaves the file whole.
# Usage: options_kept_at_the_end.sh LAUNCHER
set -euo pipefail
launcher=$1

tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)
launcher_pid=
cleanup() {
    local status=$?
    [[ -z "$launcher_pid" ]] || kill -9 "$launcher_pid" 2>/dev/null || true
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
settings="$XDG_CONFIG_HOME/Obrisk2/Obrisk2.conf"

start() {
    "$launcher" >"$tmp/launcher.log" 2>&1 &
    launcher_pid=$!
    focused_window "$OBRISK_MAIN_TITLE" 20 >/dev/null ||
        fail "the main window did not appear; the launcher said: $(cat "$tmp/launcher.log")"
}
# ends_with STATUS: the launcher started last ends, with that exit status.
ends_with() {
    local status=0
    wait "$launcher_pid" || status=$?
    launcher_pid=
    [[ "$status" == "$1" ]] || fail "the launcher ended with status $status, not $1"
}
# time_limit VALUE: the TimeLimit box (29 tabs from "LAUNCH!") holds VALUE, typed over.
time_limit() { tabs 29 && keys ctrl+a && typed "$1"; }
stored() { grep -q "timelimit=$1;" "$settings" 2>/dev/null; }
# eventually CMD...: CMD comes true within 30 s, as the launcher takes the keys in its own time.
eventually() {
    local deadline=$((SECONDS + 30))
    until "$@"; do
        (( SECONDS < deadline )) || return 1
        sleep 0.05
    done
}
setups_gone() { ! xdotool search --onlyvisible --name "$(title_pattern "$OBRISK_SETUPS_TITLE")" >/dev/null 2>&1; }
# taken: the launcher has taken every key sent so far, which a signal does not wait for: File >
# Setups... after them opens its window only once they are done, and Escape closes it again.
taken() {
    keys alt+f s
    focused_window "$OBRISK_SETUPS_TITLE" 30 >/dev/null || fail "Setups did not open"
    keys Escape
    eventually setups_gone || fail "Escape did not close Setups"
    focused_window "$OBRISK_MAIN_TITLE" 10 >/dev/null || fail "the main window went"
}

start
keys alt+f r  # File > Remember Options: kept at once
eventually stored 0 || fail "checking \"Remember Options\" stored nothing: $(cat "$settings")"
time_limit 25
taken
stored 0 || fail "a key was written before the player was done"
kill -TERM "$launcher_pid"
ends_with 143  # as SIGTERM ends any program, once the options are kept
stored 25 || fail "SIGTERM lost the change: $(cat "$settings")"

start
time_limit 26
keys alt+f q  # File > Quit
ends_with 0
stored 26 || fail "File > Quit lost the change: $(cat "$settings")"

cp "$settings" "$tmp/before-kill"
start
time_limit 27
taken
kill -9 "$launcher_pid"
ends_with 137
cmp -s "$settings" "$tmp/before-kill" || fail "a kill -9 changed the file: $(cat "$settings")"
start  # the file, whole, gives the options back
keys alt+f q
ends_with 0
stored 26 || fail "the options did not come back after the kill: $(cat "$settings")"
echo "3 passed, 0 failed"
