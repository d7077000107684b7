#!/usr/bin/env bash
# Start-up of the Windows edition under Wine, in turns, under Xvfb: exec to the main window
# painted and to ready for input, and the memory of the Windows process, against a bare Win32
# window of the same controls and manifest, then against Wine's notepad.exe started directly.
# Usage: bench/wine_startup_benchmark.sh BENCH_BUILD WINDOWS_BENCH_BUILD [RUNS [SETUPS [OTHER_KB [LONG]]]]
#   BENCH_BUILD: a Linux build with OBRISK_BENCHMARKS=ON (for its startup_probe and
#   options_text_tool)
#   WINDOWS_BENCH_BUILD: a Windows cross build with OBRISK_BENCHMARKS=ON (for the launcher and
#   bare_win32_window.exe)
#   SETUPS: above 0, that many setups are stored and "Remember Options" is checked
#   OTHER_KB: above 0, the launcher also runs in turns with itself in a second prefix that holds
#   about that many KB more of other values under ...\Obrisk2, which it never reads
#   LONG: above 0, the launcher also runs in turns with itself in prefixes whose stored
#   directory has LONG characters, and whose remembered options name a map of 2/3 of LONG
#   XVFB_DISPLAY, when exported: the number of the display Xvfb is started on
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 2 )) || usage
bench=$1
probe=$bench/bench/startup_probe
windows=$(realpath "$2")
runs=${3:-20}
setups=${4:-0}
other_kb=${5:-0}
long=${6:-0}
[[ -x "$probe" ]] || fail "no $probe: build the benchmarks first (see the README)"
exe=$windows/windows/win32/obrisk-launch.exe
bare=$windows/bench/bare_win32_window.exe
for f in "$exe" "$bare"; do
    [[ -f "$f" ]] || fail "no $f: build the Windows benchmarks first (see the README)"
done
titles "$1"

tmp=$(mktemp -d)
wine_env "$tmp"
cleanup() {
    local status=$? p
    for p in "$tmp"/prefix*; do WINEPREFIX=$p wineserver -k 2>/dev/null || true; done
    stop_xvfb "$status"
    rm -rf "$tmp"
}
trap cleanup EXIT
start_xvfb "$tmp" -br -dpi 96  # a black root, so the probe sees when a window is painted

# values.reg SETUPS OTHER_KB: the registry file of that many setups and KB of other values.
values_reg() {
    local options first
    options=$(options_text "$bench" map=q2ctf1 timelimit=20 teamplay=1 perteam=4 bots=7 skill=3 \
        ctf=1)
    # Remembered: the first start's options, so that the window drawn is the yardstick's.
    first=$(options_text "$bench")
    python3 - "$1" "$2" "$options" "$first" <<'PY'
import sys
def text(value):
    data = (value + "\0").encode("utf-16-le")
    return "hex(1):" + ",".join(f"{b:02x}" for b in data)
setups, other_kb, options, first = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
key = r"HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Obrisk2"
lines = ["Windows Registry Editor Version 5.00", ""]
if setups:
    lines += [f"[{key}\\Options]", f'"Last"={text(first)}', "", f"[{key}\\Setups]"]
    for i in range(1, setups + 1):
        name = f"setup number {i}"
        lines.append(f'"s{name.encode().hex()}"={text("name=" + name + chr(10) + options)}')
    lines.append("")
# Other values: sections of 100 values of about 200 bytes each (as UTF-16), about 20 KB each.
stored, section = 0, 0
while stored < other_kb * 1024:
    section += 1
    lines.append(f"[{key}\\Other{section}]")
    for i in range(100):
        value = f"other value {section}.{i} " + "x" * 80
        lines.append(f'"Key{i}"="{value}"')
        stored += 2 * len(value)
    lines.append("")
sys.stdout.buffer.write("\ufeff".encode("utf-16-le") + "\r\n".join(lines + [""]).encode("utf-16-le"))
PY
}

# fill_prefix: a prefix (WINEPREFIX) and one Wine server kept up for every run, as on a
# player's machine where Wine is warm, with a directory, 35 user maps and the setups. The
# values go in as one import of a registry file, in the UTF-16 form whose hex(1) values are
# UTF-16 too: a value with line feeds needs the hex form there.
fill_prefix() {
    make_wine_prefix
    quietly wine reg add 'HKCU\Software\VB and VBA Program Settings\Obrisk2\Path' /v pth /t REG_SZ \
        /d 'c:\quake2\' /f
    for i in $(seq 35); do
        quietly wine reg add 'HKCU\Software\VB and VBA Program Settings\Obrisk2\MapList' /v "List$i" \
            /t REG_SZ /d "usermap$i" /f
    done
    if (( setups > 0 )); then
        values_reg "$setups" 0 >"$WINEPREFIX/setups.reg"
        quietly wine regedit /s "$(winepath -w "$WINEPREFIX/setups.reg")"
    fi
}

# long_reg WHAT LONG: the registry file of a directory ("path") or remembered options ("options")
# that long.
long_reg() {
    # Through files: the values are longer than one argument can be.
    head -c "$((2 * $2 / 3))" < <(yes m | tr -d '\n') >"$tmp/long-map"
    options_text "$bench" "map<$tmp/long-map" >"$tmp/long-options"
    python3 - "$1" "$2" "$tmp/long-options" <<'PY'
import sys
what, n = sys.argv[1], int(sys.argv[2])
options = open(sys.argv[3], encoding="utf-8").read().rstrip("\n")
def text(value):
    data = (value + "\0").encode("utf-16-le")
    return "hex(1):" + ",".join(f"{b:02x}" for b in data)
key = r"HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Obrisk2"
lines = ["Windows Registry Editor Version 5.00", ""]
if what == "path":
    lines += [f"[{key}\\Path]", f'"pth"={text("c:" + chr(92) + "a" * (n - 4) + chr(92))}', ""]
else:
    lines += [f"[{key}\\Options]", f'"Last"={text(options)}', ""]
sys.stdout.buffer.write("\ufeff".encode("utf-16-le") + "\r\n".join(lines + [""]).encode("utf-16-le"))
PY
}

fill_prefix
main_prefix=$WINEPREFIX
if (( long > 0 )); then
    # A prefix each with the long value, for the launcher against itself with the short one.
    for what in path options; do
        export WINEPREFIX="$tmp/prefix-long-$what"
        fill_prefix
        long_reg "$what" "$long" >"$WINEPREFIX/long.reg"
        quietly wine regedit /s "$(winepath -w "$WINEPREFIX/long.reg")"
        # Checked: a value the import left out would time the short start against itself, as
        # once on a loaded machine.
        case $what in
            path) query=('HKCU\Software\VB and VBA Program Settings\Obrisk2\Path' /v pth) letter=a ;;
            *) query=('HKCU\Software\VB and VBA Program Settings\Obrisk2\Options' /v Last) letter=m ;;
        esac
        wine reg query "${query[@]}" 2>/dev/null | grep -c "$letter\{1000\}" >/dev/null ||
            fail "the long $what value is not in $WINEPREFIX after its import"
        printf '#!/bin/sh\nWINEPREFIX="%s" exec wine "%s"\n' "$WINEPREFIX" "$exe" \
            >"$tmp/obrisk-launch-long-$what"
        chmod +x "$tmp/obrisk-launch-long-$what"
    done
    export WINEPREFIX=$main_prefix
fi
if (( other_kb > 0 )); then
    # The same in a second prefix with the other values too, for the launcher against itself.
    export WINEPREFIX="$tmp/prefix-others"
    fill_prefix
    values_reg 0 "$other_kb" >"$WINEPREFIX/others.reg"
    quietly wine regedit /s "$(winepath -w "$WINEPREFIX/others.reg")"
    printf '#!/bin/sh\nWINEPREFIX="%s" exec wine "%s"\n' "$WINEPREFIX" "$exe" \
        >"$tmp/obrisk-launch-others"
    chmod +x "$tmp/obrisk-launch-others"
    export WINEPREFIX=$main_prefix
fi

# The probe starts a program without arguments; these exec Wine, so the process it measures is
# the Windows program's own. Notepad is started by its path: "wine notepad.exe" goes through
# start.exe, a second process.
printf '#!/bin/sh\nexec wine "%s"\n' "$exe" >"$tmp/obrisk-launch"
printf '#!/bin/sh\nexec wine "%s"\n' "$bare" >"$tmp/bare"
printf '#!/bin/sh\nexec wine %s\n' 'c:\\windows\\system32\\notepad.exe' >"$tmp/notepad"
chmod +x "$tmp/obrisk-launch" "$tmp/bare" "$tmp/notepad"

# First starts fill Wine's caches.
quietly "$probe" 1 "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch" "Bare Window" "$tmp/bare"
quietly "$probe" 1 "Untitled - Notepad" "$tmp/notepad" "Bare Window" "$tmp/bare"
# timed TITLE1 PROGRAM1 TITLE2 PROGRAM2: RUNS turns, without each turn's ratios.
timed() { "$probe" "$runs" "$@" | grep -v '^pairs-'; }
echo "== against the bare Win32 window"
timed "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch" "Bare Window" "$tmp/bare"
echo "== against notepad.exe"
timed "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch" "Untitled - Notepad" "$tmp/notepad"
if (( other_kb > 0 )); then
    quietly "$probe" 1 "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch-others" \
        "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch"
    echo "== with ${other_kb} KB of other values, against itself without them"
    timed "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch-others" "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch"
fi
if (( long > 0 )); then
    for what in path options; do
        quietly "$probe" 1 "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch-long-$what" \
            "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch"
        echo "== with a stored $what of $long characters, against itself with the short one"
        timed "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch-long-$what" "$OBRISK_MAIN_TITLE" \
            "$tmp/obrisk-launch"
    done
fi
