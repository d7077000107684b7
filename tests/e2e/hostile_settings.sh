#!/usr/bin/env bash
# The real launcher under Xvfb with what a user's folder may hold where its settings file
# should be: a FIFO, a link to one, links to device nodes made here (as root), a 100 MB file,
# a directory that is not UTF-8. Each time the window must appear, tell why the settings could
# not be read where it could not, answer the keys, and leave what stood there as it was.
# Usage: hostile_settings.sh LAUNCHER
set -euo pipefail
launcher=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
titles

tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)
pid=""
cleanup() {
    local status=$?
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    stop_xvfb "$status"
    rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb "$tmp" -dpi 96
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
folder="$XDG_CONFIG_HOME/Obrisk2"
file="$folder/Obrisk2.conf"

# starts CASE [told]: the window appears; with "told", a message box says so first and goes
# with Return, after which the main window still answers Tab.
starts() {
    "$launcher" >"$tmp/launcher.log" 2>&1 &
    pid=$!
    local main box gone
    main=$(visible_window "$OBRISK_MAIN_TITLE" 60) ||
        fail "$1: no window; $(cat "$tmp/launcher.log")"
    if [[ "${2:-}" == told ]]; then
        box=$(visible_window "$OBRISK_MESSAGE_TITLE" 60) ||
            fail "$1: the unreadable settings were not told"
        xdotool windowfocus --sync "$box" key Return || fail "$1: the message box took no Return"
        gone=$(title_pattern "$OBRISK_MESSAGE_TITLE")
        for _ in $(seq 100); do xdotool search --onlyvisible --name "$gone" >/dev/null || break; sleep 0.1; done
    fi
    xdotool windowfocus --sync "$main" key Tab || fail "$1: the window does not answer"
    kill -0 "$pid" 2>/dev/null || fail "$1: the launcher ended"
    kill "$pid" && wait "$pid" 2>/dev/null || true
    pid=""
    echo "$1: the window appears and answers"
}

fresh() { rm -rf "$folder" && mkdir -p "$folder"; }

fresh && mkfifo "$file"
starts "a FIFO" told
[[ -p "$file" ]] || fail "the FIFO was replaced"

fresh && mkfifo "$folder/pipe" && ln -s pipe "$file"
starts "a link to a FIFO" told
[[ -L "$file" && -p "$folder/pipe" ]] || fail "the link or its FIFO was replaced"

if [[ $(id -u) -eq 0 ]]; then
    for device in "zero 1 5" "null 1 3"; do
        read -r name major minor <<<"$device"
        fresh && mknod "$folder/$name" c "$major" "$minor" && ln -s "$name" "$file"
        starts "a link to a device like /dev/$name" told
        [[ -c "$folder/$name" ]] || fail "the device node $name was replaced"
    done
else
    echo "not tried here: links to device nodes (making them needs root)"
fi

fresh && head -c 100M <(yes 'key=a value of another program') >"$file"
sum=$(md5sum <"$file")
starts "a 100 MB file" told
[[ "$(md5sum <"$file")" == "$sum" ]] || fail "the 100 MB file was changed"

fresh && printf '[Path]\npth=/old/\xff\xfe\xc3/\n' >"$file"
sum=$(md5sum <"$file")
starts "a directory that is not UTF-8"
[[ "$(md5sum <"$file")" == "$sum" ]] || fail "the directory was rewritten: $(od -c "$file")"
echo "1 passed, 0 failed"
