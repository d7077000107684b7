# Sourced by the scripts, tests and benchmarks: the helpers they share.

# fail TEXT: says what went wrong and ends the run.
fail() { echo "FAIL: $*" >&2; exit 1; }

# quietly CMD...: runs CMD with its output kept aside, so that a run stays readable; when it
# fails, says which command it was, with its status and the end of its output, and ends the
# run, rather than leaving a red run with no word under set -e. The output goes to a file, not
# a pipe: Wine's servers and services inherit it and outlive the command.
quietly() {
    local log status=0
    log=$(mktemp)
    "$@" >"$log" 2>&1 || status=$?
    if (( status != 0 )); then
        local out
        out=$(tail -n 20 "$log")
        rm -f "$log"
        fail "$* ended with status $status: $out"
    fi
    rm -f "$log"
}
