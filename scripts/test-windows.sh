#!/usr/bin/env bash
# The Windows build and its tests under Wine: the programs with their windows on the Win32 backend
# of the window layer, cross-built with MinGW-w64 and run as Windows programs, the window tests
# on a virtual X display (Xvfb, one Wine virtual desktop), the serial link against native peers
# behind Wine COM ports (a COM port is a symbolic link in the prefix's dosdevices folder to a
# pseudo-terminal).
#   1. cross build (cmake/mingw-w64-x86_64.cmake) in build-mingw/, and the imports of the
#      programs: system DLLs only (the MinGW runtime is linked statically)
#   2. native helpers in build/: serial-peer (the far end of a COM port), wine-modem-lines.so
#      (modem-status lines for pseudo-terminals), process-launcher (runs native programs for the
#      tests under Wine) and, when they exist, boot-sim, acu-sim and delay-relay (a slow network
#      for the window test that reaches boot-sim through ser2net)
#   3. the Wine prefix build-mingw/wine-prefix: made on the first run (slow, its own bounded
#      wait), reused after; one wineserver and one Xvfb display for the whole run; windows open
#      in a virtual desktop (no window manager waits)
#   4. the unit and window tests under Wine (CTest runs them through Wine); the tests labelled
#      wine-peer need a native peer and run in the stages below
#      4b. the layout tests of every window of both programs and both programs' glyph tests
#      again at 120, 144 and 192 DPI (the system DPI), then back to 96
#   5. the link tests on COM7 twice: with modem-status lines, so that Wine's WaitCommEvent works
#      and the backend's WaitCommEvent path runs; without, so that its read wait runs
#   6. the port list: COM7 and COM8 added to HKLM\HARDWARE\DEVICEMAP\SERIALCOMM
#   7. the window end-to-end tests (label e2e): orvanel's window against acu-sim (handshake,
#      polling, a hang-up, the five pages) and tembrik's window updating boot-sim, the simulators
#      native behind fresh COM ports that process-launcher links for each test; the other e2e
#      tests are skipped with their reasons. With ORV_SCREENSHOT_DIR set (a Windows path such as
#      Z:/tmp/shots) the tests write their screenshots there, one test at a time.
#   8. a whole update: headless "tembrik" from cmd.exe (which finds the console companion
#      tembrik.com) against the native boot-sim on COM8, checked through boot-sim's flash dump and
#      the exit code
#   9. the controller without a window: "orvanel --port COM9 info --json" from cmd.exe (which
#      finds the console companion orvanel.com) against the native acu-sim, checked through its
#      output and exit code
#  9b. network ports under Winsock: headless tembrik.com flashing boot-sim through Debian's
#      ser2net in both of its modes (rfc2217:// and socket://), checked as in stage 8; a refused
#      connection (exit 4 and its text); orvanel.com info against acu-sim through ser2net
#  10. the installer: scripts/package-windows.sh builds the MSI, packaging/tests/msi-install.sh
#      installs, runs and uninstalls it in the same prefix
# Prints the time of each stage. Environment: ORV_NATIVE_BUILD (build), ORV_MINGW_BUILD
# (build-mingw), ORV_WINE_BOOT_TIMEOUT (seconds for the prefix's first start, 600),
# ORV_SKIP_DEPS=1 (do not run install-deps.sh). The Wine helpers are in scripts/wine-lib.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
[ -n "${ORV_SKIP_DEPS:-}" ] || scripts/install-deps.sh

jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
native=${ORV_NATIVE_BUILD:-build}
cross=${ORV_MINGW_BUILD:-build-mingw}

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
system_dlls='^(advapi32|comctl32|comdlg32|gdi32|kernel32|msvcrt|shell32|user32|uxtheme|ws2_32|setupapi)\.dll$'
for program in controller/main/orvanel.exe controller/main/orvanel.com updater/tembrik.exe \
    updater/tembrik.com; do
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
helpers=(serial-peer wine-modem-lines process-launcher)
has_target "$native" boot-sim && helpers+=(boot-sim)
has_target "$native" acu-sim && helpers+=(acu-sim)
has_target "$native" delay-relay && helpers+=(delay-relay)
cmake --build "$native" -j "$jobs" --target "${helpers[@]}"
peer_program=$root/$native/serial/tests/serial-peer
launcher_program=$root/$native/simulators/common/process-launcher
modem_lines=$root/$native/serial/tests/wine-modem-lines.so
stage_done "native helpers"

# -- 3. Wine prefix --------------------------------------------------------------------------
stage "Wine prefix"
# shellcheck source=scripts/wine-lib.sh
source scripts/wine-lib.sh
wine_session_start
stage_done "Wine prefix (first start or reuse)"

# -- 4. unit tests under Wine --------------------------------------------------------------
stage "unit and window tests under Wine"
ctest --test-dir "$cross" --output-on-failure -j "$jobs" -LE wine-peer
stage_done "unit and window tests under Wine"

# -- 4b. every window's layout and glyphs at the display scales of laptops ------------------
stage "layout geometry and glyphs at 120, 144 and 192 DPI"
scale_tests='^(main_layout_geometry_test|main_windows_geometry_test|updater_window_layout_geometry_test|main_every_glyph_drawn_test|updater_window_every_glyph_drawn_test)$'
for dpi in 120 144 192; do
    echo "-- $dpi DPI"
    wine_set_dpi "$dpi"
    ctest --test-dir "$cross" --output-on-failure -j "$jobs" -R "$scale_tests"
done
wine_set_dpi 96
stage_done "layout geometry and glyphs at 120, 144 and 192 DPI"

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
LD_PRELOAD=$modem_lines ctest --test-dir "$cross" --output-on-failure -R '^serial_link_test$'
echo "-- read wait (plain pseudo-terminal: Wine ends every WaitCommEvent at once)"
ctest --test-dir "$cross" --output-on-failure -R '^serial_link_test$'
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
ctest --test-dir "$cross" --output-on-failure -R '^serial_port_list_win32_test$'
stage_done "port list"

# -- 7. window end-to-end tests ------------------------------------------------------------
stage "window end-to-end tests under Wine"
if [ ! -x "$root/$native/simulators/acu/acu-sim" ] ||
    [ ! -x "$root/$native/simulators/boot/boot-sim" ]; then
    echo "SKIPPED: window end-to-end tests: need acu-sim and boot-sim in $native"
    stage_done "window end-to-end tests (skipped)"
else
    start_peer "$launcher_program" --root "$root/$native" --ports "$WINEPREFIX/dosdevices"
    detach_peer_output
    case $peer_line in
        "process-launcher: control port "*) launcher_port=${peer_line##* } ;;
        *) echo "process-launcher: $peer_line" >&2; exit 1 ;;
    esac
    # Screenshots copy the screen: the windows of two tests at once would stand over each other
    # in the one virtual desktop.
    e2e_jobs=$jobs
    [ -z "${ORV_SCREENSHOT_DIR:-}" ] || e2e_jobs=1
    ORV_PROCESS_LAUNCHER=$launcher_port ctest --test-dir "$cross" --output-on-failure \
        -j "$e2e_jobs" -L e2e -L wine-peer
    stage_done "window end-to-end tests (acu-sim, boot-sim)"
fi

# -- 8. whole update -------------------------------------------------------------------------
stage "whole update through Wine"
tembrik=$root/$cross/updater/tembrik.com
boot_sim=$root/$native/simulators/boot/boot-sim
if [ ! -f "$tembrik" ] || [ ! -x "$boot_sim" ]; then
    echo "SKIPPED: whole update through Wine: needs tembrik.com in $cross and boot-sim in $native"
    stage_done "whole update (skipped)"
else
    # As an operator types it in cmd.exe beside the programs: "tembrik" is tembrik.com there.
    flash_and_verify "whole update through Wine" tembrik "$boot_sim" 8 "$(dirname "$tembrik")"
    stage_done "whole update (tembrik.com vs boot-sim)"
fi

# -- 9. the controller without a window -------------------------------------------------------
stage "orvanel.com through Wine"
orvanel_com=$root/$cross/controller/main/orvanel.com
acu_sim=$root/$native/simulators/acu/acu-sim
# info_and_verify NAME PORT: "orvanel --port PORT info --json" typed into cmd.exe beside the
# programs ("orvanel" is orvanel.com there), against the acu-sim started before it; its output
# must name the unit's region and its exit code must be 0.
info_and_verify() {
    local info_log=$root/$cross/orvanel-info.log info_status=0
    (cd "$(dirname "$orvanel_com")" && timeout 120 wine cmd /c orvanel --port "$2" info --json) \
        >"$info_log" 2>&1 || info_status=$?
    cat "$info_log"
    if [ "$info_status" -ne 0 ] || ! grep -q '"region":"WEST EUROPE"' "$info_log"; then
        echo "$1: info ended with $info_status" >&2
        exit 1
    fi
}
if [ ! -f "$orvanel_com" ] || [ ! -x "$acu_sim" ]; then
    echo "SKIPPED: orvanel.com through Wine: needs orvanel.com in $cross and acu-sim in $native"
    stage_done "orvanel.com (skipped)"
else
    start_peer "$acu_sim" --link "$WINEPREFIX/dosdevices/com9"
    case $peer_line in
        "acu-sim: listening on"*) ;;
        *) echo "acu-sim: $peer_line" >&2; exit 1 ;;
    esac
    detach_peer_output
    info_and_verify "orvanel.com through Wine" COM9
    stage_done "orvanel.com info (acu-sim)"
fi

# -- 9b. network ports -----------------------------------------------------------------------
stage "network ports through ser2net"
if [ ! -f "$tembrik" ] || [ ! -x "$boot_sim" ] || [ ! -x /usr/sbin/ser2net ]; then
    echo "SKIPPED: network ports through Wine: need tembrik.com in $cross, boot-sim in $native" \
        "and /usr/sbin/ser2net (scripts/install-deps.sh)"
    stage_done "network ports (skipped)"
else
    for mode in rfc2217 socket; do
        flash_and_verify "update through ser2net ($mode)" tembrik "$boot_sim" "$mode" \
            "$(dirname "$tembrik")"
    done
    # Nothing listens: the port cannot be opened, which is exit code 4, and the text says why.
    refused=rfc2217://127.0.0.1:$(free_loopback_port)
    refused_work=$(mktemp -d "$root/$cross/refused.XXXXXX")
    write_test_image "$refused_work"
    refused_status=0
    (cd "$(dirname "$tembrik")" && timeout 60 wine cmd /c tembrik --port "$refused" --flash \
        "$(wine winepath -w "$refused_work/image.hex" | tr -d '\r')") \
        >"$refused_work/tembrik.log" 2>&1 || refused_status=$?
    cat "$refused_work/tembrik.log"
    if [ "$refused_status" -ne 4 ] ||
        ! grep -qF "Connection refused by ${refused#rfc2217://}." "$refused_work/tembrik.log"; then
        echo "refused connection through Wine: tembrik ended with $refused_status" >&2
        exit 1
    fi
    rm -rf "$refused_work"
    if [ -f "$orvanel_com" ] && [ -x "$acu_sim" ]; then
        start_peer "$acu_sim" --link "$root/$cross/acu-network"
        case $peer_line in
            "acu-sim: listening on"*) ;;
            *) echo "acu-sim: $peer_line" >&2; exit 1 ;;
        esac
        detach_peer_output
        start_ser2net "$root/$cross/acu-network" rfc2217
        info_and_verify "orvanel.com through ser2net" "$ser2net_name"
    else
        echo "SKIPPED: orvanel.com through ser2net: needs orvanel.com in $cross and acu-sim in $native"
    fi
    stage_done "network ports (tembrik.com, orvanel.com)"
fi

# -- 10. installer --------------------------------------------------------------------------
stage "installer"
if [ ! -f "$tembrik" ] || [ ! -x "$boot_sim" ]; then
    echo "SKIPPED: installer: needs tembrik.exe in $cross and boot-sim in $native"
    stage_done "installer (skipped)"
else
    rm -rf "$cross/msi"
    ORV_MINGW_BUILD=$cross scripts/package-windows.sh "$cross/msi"
    ORV_MINGW_BUILD=$cross ORV_NATIVE_BUILD=$native \
        packaging/tests/msi-install.sh "$cross"/msi/*.msi
    stage_done "installer (package, install, run, uninstall)"
fi

echo "== windows: stage times"
printf '   %s\n' "${timings[@]}"
