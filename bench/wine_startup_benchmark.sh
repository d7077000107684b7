#!/usr/bin/env bash
# Start-up of the Windows edition under Wine against Wine's own notepad.exe, in turns, under
# Xvfb: exec to the main window mapped and painted, and the peak memory of the Windows process.
# Usage: bench/wine_startup_benchmark.sh BENCH_BUILD OBRISK_LAUNCH_EXE [RUNS [SETUPS]]
#   BENCH_BUILD: a Linux build with OBRISK_BENCHMARKS=ON (for its startup_probe)
#   OBRISK_LAUNCH_EXE: the release program, e.g. build/windows-release/windows/win32/obrisk-launch.exe
#   SETUPS: above 0, that many setups are stored and "Remember Options" is checked
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
(( $# >= 2 )) || usage
probe=$1/bench/startup_probe
exe=$(realpath "$2")
runs=${3:-20}
setups=${4:-0}
[[ -x "$probe" ]] || { echo "no $probe: build the benchmarks first (see the README)" >&2; exit 2; }
titles "$1"

tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_RUNTIME_DIR="$tmp/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'wineserver -k 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$tmp" -br -dpi 96  # a black root, so the probe sees when a window is painted

# One prefix and one Wine server for every run, as on a player's machine where Wine is warm.
make_wine_prefix
quietly wine reg add 'HKCU\Software\VB and VBA Program Settings\Obrisk2\Path' /v pth /t REG_SZ \
    /d 'c:\quake2\' /f
for i in $(seq 35); do
    quietly wine reg add 'HKCU\Software\VB and VBA Program Settings\Obrisk2\MapList' /v "List$i" \
        /t REG_SZ /d "usermap$i" /f
done

if (( setups > 0 )); then
    # One import of a registry file, in the UTF-16 form whose hex(1) values are UTF-16 too:
    # a value with line feeds needs the hex form there.
    python3 - "$setups" >"$tmp/setups.reg" <<'PY'
import sys
def text(value):
    data = (value + "\0").encode("utf-16-le")
    return "hex(1):" + ",".join(f"{b:02x}" for b in data)
options = "v=1;map=q2ctf1;timelimit=20;fraglimit=0;teamplay=1;perteam=4;bots=7;skill=3;"
options += "autoskill=0;close=1;ctf=1;" + "".join(
    f"dmflags{f}=0;" for f in (1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192,
                               16384, 6, 70, 71, 72))
key = r"HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Obrisk2"
lines = ["Windows Registry Editor Version 5.00", "", f"[{key}\\Options]",
         f'"Last"={text(options)}', "", f"[{key}\\Setups]"]
for i in range(1, int(sys.argv[1]) + 1):
    name = f"setup number {i}"
    lines.append(f'"s{name.encode().hex()}"={text("name=" + name + chr(10) + options)}')
sys.stdout.buffer.write("\ufeff".encode("utf-16-le") + "\r\n".join(lines + [""]).encode("utf-16-le"))
PY
    quietly wine regedit /s "$(winepath -w "$tmp/setups.reg")"
fi

# The probe starts a program without arguments; these exec Wine, so the process it measures is
# the Windows program's own.
printf '#!/bin/sh\nexec wine "%s"\n' "$exe" >"$tmp/obrisk-launch"
printf '#!/bin/sh\nexec wine notepad.exe\n' >"$tmp/notepad"
chmod +x "$tmp/obrisk-launch" "$tmp/notepad"

# First starts fill Wine's caches.
quietly "$probe" 1 "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch" "Untitled - Notepad" "$tmp/notepad"
"$probe" "$runs" "$OBRISK_MAIN_TITLE" "$tmp/obrisk-launch" "Untitled - Notepad" "$tmp/notepad"
