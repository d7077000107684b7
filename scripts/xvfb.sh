# Sourced by the scripts and tests that need a screen: start_xvfb DIR [Xvfb options] starts an
# X server, exports DISPLAY and sets XVFB_PID. The caller stops it. The display is XVFB_DISPLAY
# (a number) when the caller names one, else the first free one.
start_xvfb() {
    local dir=$1
    shift
    if [[ -n ${XVFB_DISPLAY:-} ]]; then
        [[ $XVFB_DISPLAY =~ ^[0-9]+$ ]] || { echo "XVFB_DISPLAY is not a number" >&2; return 1; }
        # Without -displayfd Xvfb says nothing when it is up; it is up once a client can connect.
        Xvfb ":$XVFB_DISPLAY" -screen 0 1024x768x24 -nolisten tcp "$@" 2>"$dir/xvfb.log" &
        XVFB_PID=$!
        for _ in $(seq 100); do
            kill -0 "$XVFB_PID" 2>/dev/null || break
            DISPLAY=":$XVFB_DISPLAY" xdpyinfo >/dev/null 2>&1 && break
            sleep 0.05
        done
        if ! kill -0 "$XVFB_PID" 2>/dev/null || ! DISPLAY=":$XVFB_DISPLAY" xdpyinfo >/dev/null 2>&1
        then
            echo "Xvfb did not start on display :$XVFB_DISPLAY: $(tail -n 3 "$dir/xvfb.log")" >&2
            return 1
        fi
        echo "$XVFB_DISPLAY" >"$dir/display"
    else
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$dir/display" 2>/dev/null &
        XVFB_PID=$!
        for _ in $(seq 100); do [[ -s "$dir/display" ]] && break; sleep 0.05; done
        [[ -s "$dir/display" ]] || { echo "Xvfb did not start" >&2; return 1; }
    fi
    export DISPLAY=":$(cat "$dir/display")"
}
