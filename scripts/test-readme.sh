#!/usr/bin/env bash
# Runs every Linux command README.md shows for building, installing and starting the launcher,
# exactly as written and in README order, as root in a home folder and on an X server of its
# own. A command must end with status 0 or show a window this test knows: the launcher's main
# window, which must stay shown until the test ends the program, or the Windows installer's
# wizard, which the test takes through its pages with Return until the installer ends with
# status 0 and the program is installed. Anything else within the bound is a fault of the README
# or of what it runs.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

sections=("## Two commands" "## Installing it as a package" "## The Windows edition"
    "### The Windows edition under Wine" "## On Linux")
# The wizard's pages after the first add their subcaption to its title, in MUI a space.
installer_title='^Obrisk Launch Setup( .*)?$'
bound=600  # a command's own time, a cold Release build included

trap 'echo "FAIL: line $LINENO: $BASH_COMMAND ended with status $?" >&2' ERR
step() { echo "readme: $*"; }

scripts/setup-debian.sh xvfb xdotool x11-utils

# The lines of the ```sh blocks under these headings, in README order, each backslash
# continuation joined to its line and a trailing comment dropped.
commands() {
    HEADINGS=$(printf '%s\n' "$@") awk '
        BEGIN { n = split(ENVIRON["HEADINGS"], h, "\n"); for (i = 1; i <= n; i++) want[h[i]] = 1 }
        /^```/ { if (fence) fence = 0; else { fence = 1; sh = ($0 == "```sh") }; next }
        !fence && /^#+ / { heading = $0; next }
        fence && sh && (heading in want) { print }
    ' README.md | sed -e ':a' -e '/\\$/{N;s/[[:space:]]*\\\n[[:space:]]*/ /;ba' -e '}' -e 's/[[:space:]]\+# .*$//' |
        grep -v '^[[:space:]]*$' || true
}
for s in "${sections[@]}"; do
    [[ -n "$(commands "$s")" ]] || fail "README.md has no \`\`\`sh block under \"$s\""
done
mapfile -t readme < <(commands "${sections[@]}")

installed() { [[ "$(dpkg-query -W -f='${Status}' obrisk-launch 2>/dev/null)" == "install ok installed" ]]; }
installed_before=no
installed && installed_before=yes

scratch=$(mktemp -d)
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
wine_quiet
unset WINEPREFIX QT_QPA_PLATFORM XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
log="$scratch/output"
group=""

# end_group: ends what the running command started, Wine's programs with their server.
end_group() {
    wineserver -k 2>/dev/null || true
    kill -TERM -- "-$group" 2>/dev/null || true
    for _ in $(seq 300); do kill -0 -- "-$group" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$group" 2>/dev/null || true
    wait "$group" 2>/dev/null || true
    group=""
}
cleanup() {
    local status=$?
    trap - ERR
    [[ -n "$group" ]] && end_group
    wineserver -k 2>/dev/null || true
    stop_xvfb "$status"
    if [[ $installed_before == no ]] && installed; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq obrisk-launch >/dev/null ||
            echo "FAIL: the package obrisk-launch the README installed could not be removed" >&2
    fi
    rm -rf "$scratch" build/portable
}
trap cleanup EXIT
trap 'echo "FAIL: interrupted while running: ${command:-}" >&2; exit 130' INT TERM

start_xvfb "$scratch"

# The launcher's title as CMake reads it, from a configure of this test's own: the README's
# first command shows the window before any build of its own could be read.
quietly cmake -S . -B "$scratch/titles" -G Ninja -DBUILD_TESTING=OFF -DOBRISK_WITH_QT=OFF
titles "$scratch/titles"
launcher_title=$(title_pattern "$OBRISK_MAIN_TITLE")

# shown PATTERN: the id of a visible window whose title matches, or nothing.
shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
windows() {
    xdotool search --onlyvisible --name . 2>/dev/null | xargs -r -n 1 xdotool getwindowname 2>/dev/null |
        paste -sd '|' || true
}
failed() { fail "$command $1; its output:"$'\n'"$(if [[ -s "$log" ]]; then cat "$log"; else echo "(none)"; fi)"; }

ran=0
skipped=0
for command in "${readme[@]}"; do
    read -r program _ <<<"$command"
    if [[ "$program" == scripts/test.sh ]]; then
        step "skipped: $command (CI runs it as .ci/run does; here it would run this test again)"
        skipped=$((skipped + 1))
        continue
    fi
    ran=$((ran + 1))
    step "\$ $command"
    started=$SECONDS
    setsid bash -c "$command" </dev/null >"$log" 2>&1 &
    group=$!
    window=""
    kind=""
    while kill -0 "$group" 2>/dev/null; do
        if window=$(shown "$launcher_title") && [[ -n "$window" ]]; then kind=launcher; break; fi
        if window=$(shown "$installer_title") && [[ -n "$window" ]]; then kind=installer; break; fi
        (( SECONDS - started < bound )) ||
            failed "neither ended nor showed a known window in $bound s (shown: $(windows))"
        sleep 0.5
    done

    case "$kind" in
        launcher)
            # Shown, and still there a moment later: a start that dies at once is a fault.
            name=$(xdotool getwindowname "$window" 2>/dev/null || true)
            sleep 1
            kill -0 "$group" 2>/dev/null || failed "ended right after showing its window"
            [[ -n "$(shown "$launcher_title")" ]] || failed "showed its window and took it away"
            step "  showed \"$name\" after $((SECONDS - started)) s; ended by the test"
            end_group
            ;;
        installer)
            presses=0
            while kill -0 "$group" 2>/dev/null; do
                # Only into the wizard: a Return elsewhere would press the launcher's LAUNCH!.
                if window=$(shown "$installer_title") && [[ -n "$window" ]] &&
                    xdotool windowfocus --sync "$window" 2>/dev/null; then
                    xdotool key Return
                    presses=$((presses + 1))
                fi
                (( SECONDS - started < bound )) || failed "did not end after $presses Return presses"
                sleep 0.5
            done
            status=0
            wait "$group" || status=$?
            (( status == 0 )) || failed "ended with status $status after $presses Return presses"
            key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Obrisk Launch'
            folder=$(wine reg query "$key" /v InstallLocation 2>/dev/null | tr -d '\r' |
                sed -n 's/^ *InstallLocation *REG_SZ *//p') || true
            [[ -n "$folder" && -f "$(winepath -u "$folder" 2>/dev/null)/obrisk-launch.exe" ]] ||
                failed "left no program where its entry among the installed programs says ($folder)"
            step "  installed into $folder with $presses Return presses in $((SECONDS - started)) s"
            ;;
        *)
            status=0
            wait "$group" || status=$?
            (( status == 0 )) || failed "ended with status $status"
            step "  ended with status 0 in $((SECONDS - started)) s"
            ;;
    esac
    # What a command leaves running (the installer's "Run Obrisk Launch") goes with it, so that
    # the next command's window is its own.
    [[ -n "$group" ]] && end_group
    for _ in $(seq 300); do
        [[ -z "$(shown "$launcher_title")$(shown "$installer_title")" ]] && break
        sleep 0.1
    done
    [[ -z "$(shown "$launcher_title")$(shown "$installer_title")" ]] ||
        fail "$command left a window shown after it was ended: $(windows)"
done
step "passed: $ran commands run as written, $skipped skipped"
