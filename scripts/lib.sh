# Sourced by the scripts, tests and benchmarks: the helpers they share.

# fail TEXT: says what went wrong and ends the run.
fail() { echo "FAIL: $*" >&2; exit 1; }

# usage: says how this script is called, from its "# Usage:" comment and the indented comment
# lines under it, and ends the run with status 2.
usage() {
    awk '/^# Usage: / { on = 1; sub(/^# Usage: /, "usage: "); print; next }
        on && /^#  / { print substr($0, 2); next }
        on { exit }' "$0" >&2
    exit 2
}

# quietly CMD...: runs CMD with its output kept aside, so that a run stays readable; when it
# fails, says which command it was, with its status and the end of its output, and ends the
# run, rather than leaving a red run with no word under set -e. The output goes to a file, not
# a pipe: Wine's servers and services inherit it and outlive the command.
# A Wine command that Wine itself could not start (its new process ended before it ran, as
# happens on a loaded machine: "Internal error.") is tried again, up to three times.
quietly() {
    local log status=0 tried
    log=$(mktemp)
    for tried in 1 2 3; do
        status=0
        "$@" >"$log" 2>&1 || status=$?
        [[ $1 == wine* ]] && (( status != 0 && tried < 3 )) && grep -q 'Internal error' "$log" ||
            break
        sleep "$tried"
    done
    if (( status != 0 )); then
        local out
        out=$(tail -n 20 "$log")
        rm -f "$log"
        fail "$* ended with status $status: $out"
    fi
    rm -f "$log"
}

# titles [BUILD]: sets OBRISK_MAIN_TITLE, OBRISK_MAP_MANAGER_TITLE and OBRISK_MESSAGE_TITLE,
# which CMake reads from the windows' description: from BUILD's titles.sh, or as CTest set them.
titles() {
    if (( $# > 0 )); then
        [[ -f "$1/titles.sh" ]] || fail "no $1/titles.sh: configure $1 with CMake first"
        # shellcheck source=/dev/null
        source "$1/titles.sh"
    fi
    [[ -n "${OBRISK_MAIN_TITLE:-}" && -n "${OBRISK_MAP_MANAGER_TITLE:-}" &&
        -n "${OBRISK_SAVE_SETUP_TITLE:-}" && -n "${OBRISK_SETUPS_TITLE:-}" &&
        -n "${OBRISK_FIND_TITLE:-}" &&
        -n "${OBRISK_MESSAGE_TITLE:-}" ]] ||
        fail "the window titles are not set: run this under CTest, or source BUILD/titles.sh first"
}

# make_wine_prefix: makes the Wine prefix WINEPREFIX names (~/.wine without it), waits for
# every process of its making to end, and keeps one Wine server up from then on, which the
# caller ends with wineserver -k.
make_wine_prefix() {
    local prefix=${WINEPREFIX:-$HOME/.wine}
    quietly wine wineboot -i
    timeout 120 wineserver -w || fail "Wine went on running in $prefix after wineboot"
    [[ -L "$prefix/dosdevices/c:" ]] || fail "wineboot made no drive C: in $prefix"
    wineserver -p || fail "no Wine server could be kept up for $prefix"
}

# Keys, by xdotool, to the window with the focus; KEY_DELAY is the milliseconds between two.
keys() { xdotool key --delay "${KEY_DELAY:-25}" "$@" || fail "xdotool could not press $*"; }
typed() { xdotool type --delay "${KEY_DELAY:-25}" "$1" || fail "xdotool could not type \"$1\""; }
tabs() { for _ in $(seq "$1"); do keys Tab; done; }

# title_pattern TITLE: the pattern xdotool --name matches TITLE alone by.
# shellcheck disable=SC2001  # one sed for every character with a meaning in a pattern
title_pattern() { printf '^%s$' "$(sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$1")"; }

# visible_window TITLE [SECONDS]: prints the id of the first visible window of this title,
# waited for SECONDS (30 unless told); says so and returns 1 if none appears, so that a caller
# can add what it knows.
visible_window() {
    local id="" left deadline=$((SECONDS + ${2:-30}))
    while [[ -z "$id" ]] && (( (left = deadline - SECONDS) > 0 )); do
        # A window that goes while xdotool looks through the windows ends it with an X error,
        # as when a program that just ended takes its windows down: look again.
        id=$(timeout "$left" xdotool search --sync --onlyvisible --name "$(title_pattern "$1")" \
            2>/dev/null | head -n 1) || true
        [[ -n "$id" ]] || sleep 0.1
    done
    [[ -n "$id" ]] || { echo "FAIL: no window \"$1\" appeared within ${2:-30} s" >&2; return 1; }
    echo "$id"
}

# focused_window TITLE [SECONDS]: as visible_window, once the window has the focus (no window
# manager runs here to give it) and has had a moment to be painted.
focused_window() {
    local id
    id=$(visible_window "$@") || return 1
    xdotool windowfocus --sync "$id" || fail "the window \"$1\" could not be given the focus"
    sleep 0.5
    echo "$id"
}

# ratio_summary WHAT RATIO...: the median and range of per-turn ratios, on one line.
ratio_summary() {
    local what=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v what="$what" '{ r[NR] = $1 } END {
        m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
        printf "%s: median of %d ratios %.3f (%.3f to %.3f)\n", what, NR, m, r[1], r[NR] }'
}

# options_text BUILD_DIR [NAME=VALUE...]: the remembered options' text of a first start (every
# dmflags box unchecked), with the options named given those values instead, as the launcher
# writes it: from its own table, by BUILD_DIR/bench/options_text_tool of a Linux build with
# OBRISK_BENCHMARKS=ON, which fails on an option the launcher does not have.
options_text() {
    local tool=$1/bench/options_text_tool
    shift
    [[ -x "$tool" ]] || fail "no $tool: build the benchmarks first (see the README)"
    "$tool" map=base1 timelimit=0 fraglimit=0 teamplay=0 perteam=2 bots=0 skill=1 autoskill=0 \
        close=1 ctf=0 "$@"
}

# wine_launch_settings BUILD_DIR: the Windows edition's registry settings in $WINEPREFIX for the
# launch benchmarks: the Quake II directory c:\quake2\ and the first start's options (by
# options_text from BUILD_DIR), but for "Close on Launch", which is off so that the launcher
# stays open between turns.
wine_launch_settings() {
    local key='HKCU\Software\VB and VBA Program Settings\Obrisk2' options
    options=$(options_text "$1" close=0)
    quietly wine reg add "$key\\Path" /v pth /t REG_SZ /d 'c:\quake2\' /f
    quietly wine reg add "$key\\Options" /v Last /t REG_SZ /d "$options" /f
}

# wine_quiet: Wine without its debug output, Mono, Gecko or menu entries on the desktop
# outside the prefix (for the shortcuts an installer makes).
wine_quiet() {
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# wine_env DIR: a quiet Wine in a prefix DIR/prefix that make_wine_prefix makes, with a runtime
# folder of its own.
wine_env() {
    wine_quiet
    export WINEPREFIX="$1/prefix"
    export XDG_RUNTIME_DIR="$1/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# own_session_bus ARGS...: runs this script again, with ARGS, on a D-Bus session of its own, as
# on a desktop (Qt asks the session's accessibility bus at start), unless it already runs on one.
own_session_bus() {
    [[ -z ${OBRISK_OWN_BUS:-} ]] || return 0
    OBRISK_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
}

# screen_reader_session: the launcher readable over AT-SPI on this run's session bus, whose
# accessibility bus keeps its socket in this run's HOME and XDG_RUNTIME_DIR (set them first),
# not in a cache folder that other sessions on the machine share.
screen_reader_session() {
    dbus-update-activation-environment HOME XDG_RUNTIME_DIR
    unset QT_QPA_PLATFORM
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
}

# A screen: start_xvfb DIR [Xvfb options] starts an X
# server of the caller's own, exports DISPLAY and sets XVFB_PID; the caller ends it with
# stop_xvfb. The display is XVFB_DISPLAY (a number) when the caller names one, else a free one.
# Either way it is the caller's alone: XVFB_DISPLAY is taken out of the environment, so that a
# script started from here starts its own server elsewhere. What Xvfb says goes to DIR/xvfb.log.

# display_taken N: a server holds :N, or has left its lock or socket there.
display_taken() {
    [[ -e /tmp/.X$1-lock || -e /tmp/.X11-unix/X$1 ]] ||
        grep -q "[ @]/tmp/\.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}

# xvfb_on N DIR [Xvfb options]: Xvfb on :N, true once it takes clients (it writes the number
# to -displayfd then), false when it ended before, or stopped when it stays silent for a minute.
xvfb_on() {
    local n=$1 dir=$2 deadline=$((SECONDS + 60))
    shift 2
    rm -f "$dir/display"
    # -noreset: a server that resets when its last client leaves drops one connecting meanwhile,
    # as the launcher does while the accessibility bus's helpers come and go.
    Xvfb ":$n" -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp "$@" \
        3>"$dir/display" 2>>"$XVFB_LOG" &
    XVFB_PID=$!
    while kill -0 "$XVFB_PID" 2>/dev/null && (( SECONDS < deadline )); do
        [[ -s "$dir/display" ]] && return 0
        sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    return 1
}

# xvfb_failed WHAT: says WHAT, with the end of what Xvfb said.
xvfb_failed() {
    echo "$1; Xvfb said:" >&2
    tail -n 20 "$XVFB_LOG" >&2
    return 1
}

start_xvfb() {
    local dir=$1 n first i tries=0
    shift
    XVFB_LOG="$dir/xvfb.log"
    : >"$XVFB_LOG"
    if [[ -n ${XVFB_DISPLAY:-} ]]; then
        [[ $XVFB_DISPLAY =~ ^[0-9]+$ ]] || { echo "XVFB_DISPLAY is not a number" >&2; return 1; }
        n=$XVFB_DISPLAY
        unset XVFB_DISPLAY
        if display_taken "$n"; then
            echo "Xvfb did not start on display :$n: another X server holds it" >&2
            return 1
        fi
        xvfb_on "$n" "$dir" "$@" || { xvfb_failed "Xvfb did not start on display :$n"; return 1; }
    else
        # From a number of this process's own, above those a desktop or xvfb-run take, so that
        # tests starting together seldom look at the same one; a server that takes it between
        # the look and the start makes this one fail, and the next free number is tried.
        first=$(($$ % 800))
        for ((i = 0; ; i++)); do
            if (( i >= 800 )); then
                (( tries == 0 )) || { xvfb_failed "Xvfb found no free display from :100 to :899"; return 1; }
                echo "Xvfb found no free display from :100 to :899" >&2
                return 1
            fi
            n=$((100 + (first + i) % 800))
            display_taken "$n" && continue
            xvfb_on "$n" "$dir" "$@" && break
            (( ++tries < 5 )) || { xvfb_failed "Xvfb did not start"; return 1; }
        done
    fi
    export DISPLAY=":$n"
}

# stop_xvfb [STATUS]: ends the server start_xvfb started and waits until it has gone, so that
# its display is free when the caller ends; with a STATUS other than 0 (the caller's, failing),
# shows what Xvfb said.
stop_xvfb() {
    [[ -n ${XVFB_PID:-} ]] || return 0
    if (( ${1:-0} != 0 )) && [[ -s ${XVFB_LOG:-} ]]; then
        echo "Xvfb on $DISPLAY said:" >&2
        tail -n 20 "$XVFB_LOG" >&2
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}
