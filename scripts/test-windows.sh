#!/usr/bin/env bash
# The Windows build and its tests under Wine: the programs with their windows on the Win32 backend
# of the window layer, cross-built with MinGW-w64 and run as Windows programs, the window tests
# on a virtual X display (Xvfb, one Wine virtual desktop), the serial link against native peers
# behind Wine COM ports (a COM port is a symbolic link in the prefix's dosdevices folder to a
# pseudo-terminal).
#   1. cross build (cmake/mingw-w64-x86_64.cmake) in build-mingw/, and the imports of the
#      programs: system DLLs only (the MinGW runtime is linked statically)
#   2. native helpers in build/: serial-peer (the far end of a COM port), wine-modem-lines.so
#      (modem-status lines for pseudo-terminals) and, when it exists, boot-sim
#   3. the Wine prefix build-mingw/wine-prefix: made on the first run (slow, its own bounded
#      wait), reused after; one wineserver and one Xvfb display for the whole run; windows open
#      in a virtual desktop (no window manager waits)
#   4. the unit and window tests under Wine (CTest runs them through Wine)
#   5. the link tests on COM7 twice: with modem-status lines, so that Wine's WaitCommEvent works
#      and the backend's WaitCommEvent path runs; without, so that its read wait runs
#   6. the port list: COM7 and COM8 added to HKLM\HARDWARE\DEVICEMAP\SERIALCOMM
#   7. a whole update: headless "tembrik" from cmd.exe (which finds the console companion
#      tembrik.com) against the native boot-sim on COM8, checked through boot-sim's flash dump and
#      the exit code
# Prints the time of each stage. Environment: ORV_NATIVE_BUILD (build), ORV_MINGW_BUILD
# (build-mingw), ORV_WINE_BOOT_TIMEOUT (seconds for the prefix's first start, 600),
# ORV_SKIP_DEPS=1 (do not run install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
[ -n "${ORV_SKIP_DEPS:-}" ] || scripts/install-deps.sh

jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
native=${ORV_NATIVE_BUILD:-build}
cross=${ORV_MINGW_BUILD:-build-mingw}
boot_timeout=${ORV_WINE_BOOT_TIMEOUT:-600}
# How long one peer may take to announce itself.
peer_timeout=20

timings=()
stage_start=0
stage() {
    stage_start=$SECONDS
    echo "== windows: $1"
}
stage_done() {
    timings+=("$(printf '%-44s %4d s' "$1" $((SECONDS - stage_start)))")
}
has_target() {
    cmake --build "$1" --target help 2>/dev/null | grep -q "^$2: "
}

# -- 1. cross build ------------------------------------------------------------------------
stage "cross build (MinGW-w64)"
# -O2 as in the native build (GCC 12 at -O3 warns falsely in std::string), without debug
# information, which makes the MinGW links of the static test programs far faster.
cmake -S . -B "$cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DORV_BUILD_GUI=ON -DORV_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$cross" -j "$jobs"
# The programs need no DLL beside them: every import is a DLL of the system.
system_dlls='^(advapi32|comctl32|comdlg32|gdi32|kernel32|msvcrt|user32|ws2_32|setupapi)\.dll$'
for program in controller/main/orvanel.exe updater/tembrik.exe updater/tembrik.com; do
    imports=$(x86_64-w64-mingw32-objdump -p "$cross/$program" | sed -n 's/^\tDLL Name: //p')
    echo "imports of $program:" $imports
    if grep -viE "$system_dlls" <<<"$imports"; then
        echo "$program imports a DLL that is not the system's (above)" >&2
        exit 1
    fi
done
stage_done "cross build (MinGW-w64)"

# -- 2. native helpers ---------------------------------------------------------------------
stage "native helpers"
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -G Ninja >/dev/null
helpers=(serial-peer wine-modem-lines)
has_target "$native" boot-sim && helpers+=(boot-sim)
cmake --build "$native" -j "$jobs" --target "${helpers[@]}"
peer_program=$root/$native/serial/tests/serial-peer
modem_lines=$root/$native/serial/tests/wine-modem-lines.so
stage_done "native helpers"

# -- 3. Wine prefix --------------------------------------------------------------------------
stage "Wine prefix"
export WINEPREFIX=$root/$cross/wine-prefix
export HOME=${HOME:-$root/$cross}
export WINEDEBUG=-all
# No Mono or Gecko (they would be downloaded), no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"

children=()
xvfb_pid=
cleanup() {
    local pid
    for pid in "${children[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    wineserver -k 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# A virtual X display of our own for every Wine program of the run (the window tests make real
# windows); Xvfb picks a free display number and writes it to the pipe.
exec {display_fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$cross/xvfb.log")
xvfb_pid=$!
if ! read -r -t "$peer_timeout" -u "$display_fd" display_number; then
    echo "Xvfb did not start:" >&2
    cat "$cross/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$display_number

# One persistent wineserver for the run: every Wine program after this one starts fast. Its
# output goes to a log: it becomes the session leader of the pseudo-terminals it opens, and
# dumps all its objects on every SIGHUP that a closed pseudo-terminal brings.
wineserver -p >"$cross/wineserver.log" 2>&1
if ! timeout "$boot_timeout" wine wineboot --init >"$cross/wineboot.log" 2>&1; then
    echo "Wine prefix: wineboot did not finish within $boot_timeout s" >&2
    cat "$cross/wineboot.log" >&2
    exit 1
fi
# Windows open in one virtual desktop: no X window manager to wait for at every show and hide.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f \
    >/dev/null
stage_done "Wine prefix (first start or reuse)"

# -- 4. unit tests under Wine --------------------------------------------------------------
stage "unit and window tests under Wine"
ctest --test-dir "$cross" --output-on-failure -j "$jobs" -LE wine-peer
stage_done "unit and window tests under Wine"

# Starts a native program whose first output line announces it is ready; sets peer_pid and
# peer_line. The wait ends with that line, with the program's end, or after peer_timeout.
start_peer() {
    local fifo
    fifo=$(mktemp -u "$root/$cross/peer.XXXXXX")
    mkfifo "$fifo"
    "$@" >"$fifo" 2>&1 &
    peer_pid=$!
    children+=("$peer_pid")
    exec {peer_fd}<"$fifo"
    rm -f "$fifo"
    peer_line=
    if ! read -r -t "$peer_timeout" -u "$peer_fd" peer_line; then
        echo "no answer from: $*" >&2
        exit 1
    fi
}
# Waits for the peer's next output line that starts with $1 (bounded by $2 seconds).
await_peer_line() {
    local deadline=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$deadline" ]; do
        read -r -t $((deadline - SECONDS + 1)) -u "$peer_fd" peer_line || return 1
        [[ $peer_line == "$1"* ]] && return 0
    done
    return 1
}
# Lets the peer's output go to a log from now on, so that it never blocks on a full pipe.
detach_peer_output() {
    cat <&"$peer_fd" >"$root/$cross/peer-$peer_pid.log" &
    children+=("$!")
    exec {peer_fd}<&-
}

# -- 5. link tests ---------------------------------------------------------------------------
stage "link tests on a Wine COM port"
start_peer "$peer_program" --link "$WINEPREFIX/dosdevices/com7"
detach_peer_output
case $peer_line in
    "serial-peer: control port "*) control_port=${peer_line##* } ;;
    *) echo "serial-peer: $peer_line" >&2; exit 1 ;;
esac
export ORV_LINK_PEER=$control_port ORV_LINK_PORT=COM7
echo "-- WaitCommEvent (pseudo-terminal with modem-status lines)"
LD_PRELOAD=$modem_lines ctest --test-dir "$cross" --output-on-failure -R '^serial_link$'
echo "-- read wait (plain pseudo-terminal: Wine ends every WaitCommEvent at once)"
ctest --test-dir "$cross" --output-on-failure -R '^serial_link$'
stage_done "link tests (both waits)"

# -- 6. port list --------------------------------------------------------------------------
stage "port list"
serialcomm='HKLM\HARDWARE\DEVICEMAP\SERIALCOMM'
for n in 7 8; do
    wine reg add "$serialcomm" /v "\\Device\\TvroSerial$n" /t REG_SZ /d "COM$n" /f >/dev/null
done
# The key's values in enumeration order, as reg.exe lists them (Wine may list a COM1 of its own
# for /dev/ttyS0).
ORV_EXPECTED_PORTS=$(wine reg query "$serialcomm" | tr -d '\r' |
    awk '$2 == "REG_SZ" { printf "%s%s", sep, $3; sep = ";" }')
export ORV_EXPECTED_PORTS
echo "SERIALCOMM: $ORV_EXPECTED_PORTS"
ctest --test-dir "$cross" --output-on-failure -R '^serial_port_list_windows$'
stage_done "port list"

# -- 7. whole update -------------------------------------------------------------------------
stage "whole update through Wine"
tembrik=$root/$cross/updater/tembrik.com
boot_sim=$root/$native/simulators/boot/boot-sim
if [ ! -f "$tembrik" ] || [ ! -x "$boot_sim" ]; then
    echo "SKIPPED: whole update through Wine: needs tembrik.com in $cross and boot-sim in $native" \
        "(the updater is not in this build yet)"
    stage_done "whole update (skipped)"
else
    work=$(mktemp -d "$root/$cross/update.XXXXXX")
    # A multi-block image of 3000 random bytes for the ACU (unit 1), version 1.23.
    head -c 3000 /dev/urandom >"$work/image.bin"
    od -An -v -tu1 -w16 "$work/image.bin" | awk '
        function record(type, address, data,    n, sum, i, line, bytes) {
            n = split(data, bytes, " ")
            sum = n + int(address / 256) + address % 256 + type
            line = sprintf(":%02X%04X%02X", n, address, type)
            for (i = 1; i <= n; i++) { line = line sprintf("%02X", bytes[i]); sum += bytes[i] }
            printf "%s%02X\r\n", line, (256 - sum % 256) % 256
        }
        BEGIN { record(86, 0, "1 0 123"); record(2, 0, "0 0") }
        { record(0, offset, $0); offset += NF }
        END { printf ":00000001FF\r\n" }' >"$work/image.hex"
    start_peer "$boot_sim" --link "$WINEPREFIX/dosdevices/com8" --dump "$work/dump.bin"
    case $peer_line in
        "boot-sim: listening on"*) ;;
        *) echo "boot-sim: $peer_line" >&2; exit 1 ;;
    esac
    hex_path=$(wine winepath -w "$work/image.hex" | tr -d '\r')
    status=0
    # As an operator types it in cmd.exe beside the programs: "tembrik" is tembrik.com there.
    (cd "$(dirname "$tembrik")" &&
        timeout 300 wine cmd /c tembrik --port COM8 --flash "$hex_path") >"$work/tembrik.log" 2>&1 ||
        status=$?
    cat "$work/tembrik.log"
    if [ "$status" -ne 0 ] || ! grep -q '>> Starting application..... done.' "$work/tembrik.log"; then
        echo "whole update through Wine: tembrik ended with $status" >&2
        exit 1
    fi
    if ! await_peer_line "boot-sim: dumped" 10; then
        echo "whole update through Wine: boot-sim wrote no dump" >&2
        exit 1
    fi
    detach_peer_output
    if ! cmp "$work/image.bin" "$work/dump.bin"; then
        echo "whole update through Wine: boot-sim's flash differs from the image" >&2
        exit 1
    fi
    echo "whole update through Wine: 3000 bytes programmed and verified through the dump"
    rm -rf "$work"
    stage_done "whole update (tembrik.com vs boot-sim)"
fi

echo "== windows: stage times"
printf '   %s\n' "${timings[@]}"
