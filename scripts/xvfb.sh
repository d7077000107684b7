# Sourced by the scripts and tests that need a screen: start_xvfb DIR [Xvfb options] starts an
# X server on a free display, exports DISPLAY and sets XVFB_PID. The caller stops it.
start_xvfb() {
    local dir=$1
    shift
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$dir/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do [[ -s "$dir/display" ]] && break; sleep 0.05; done
    [[ -s "$dir/display" ]] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$dir/display")"
}
