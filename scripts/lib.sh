# Sourced by the scripts, tests and benchmarks: the helpers they share.

# fail TEXT: says what went wrong and ends the run.
fail() { echo "FAIL: $*" >&2; exit 1; }

# quietly CMD...: runs CMD with its output kept aside, so that a run stays readable; when it
# fails, says which command it was, with its status and the end of its output, and ends the
# run, rather than leaving a red run with no word under set -e.
quietly() {
    local out status=0
    out=$("$@" 2>&1) || status=$?
    (( status == 0 )) || fail "$* ended with status $status: $(tail -n 20 <<<"$out")"
}
