# Sourced by the scripts and tests that need a screen. start_xvfb DIR [Xvfb options] starts an X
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
            (( i < 800 )) || { echo "Xvfb found no free display from :100 to :899" >&2; return 1; }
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
