#!/usr/bin/env bash
# Makes the guide's pictures again. The window end-to-end tests write screenshots
# (ORV_SCREENSHOT_DIR) of both programs connected to the simulators: on Qt on a virtual X display,
# and from the Windows build under Wine (one Wine session, the tests one at a time, the native
# process-launcher starting the simulators behind Wine COM ports, as scripts/test-windows.sh
# stage 7 runs them). annotate.py draws each picture the pages name from those screenshots, with
# the numbered markers the pages give, into pictures/ (Qt) and pictures/win32/ (Wine).
#   docs/guide/make_pictures.sh [--qt-only] [BUILD_DIR [MINGW_BUILD_DIR]]
# BUILD_DIR (default build) must hold the native tests, the simulators and
# guide-dialog-templates; MINGW_BUILD_DIR (default build-mingw, inside the source tree) the
# Windows tests (scripts/test-windows.sh stage 1 builds them). --qt-only leaves pictures/win32/
# as it is.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
guide=$root/docs/guide
qt_only=
if [ "${1:-}" = --qt-only ]; then
    qt_only=1
    shift
fi
build=$(realpath "${1:-build}")
cross=$(realpath --relative-to="$root" "${2:-build-mingw}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python=$(scripts/python-with.sh PIL) ||
    { echo "make_pictures: needs python3-pil (scripts/install-deps.sh)" >&2; exit 1; }
dumper=$build/docs/guide/guide-dialog-templates
[ -x "$dumper" ] || { echo "make_pictures: $dumper is not built" >&2; exit 1; }
"$dumper" >"$work/templates.json"

# The tests that write the pictures, each with the filter of its screenshot cases.
tests=(
    "controller/pages/tests/e2e/pages_e2e_pages_with_acu_sim_test|*FromThePageList"
    "controller/main/tests/e2e/main_e2e_orvanel_with_acu_sim_test|*"
    "updater/window/tests/e2e/updater_e2e_window_with_boot_sim_test|*"
)

mkdir -p "$work/shots/qt" "$work/shots/win32"
for entry in "${tests[@]}"; do
    program=$build/${entry%%|*}
    [ -x "$program" ] || { echo "make_pictures: $program is not built" >&2; exit 1; }
    ORV_SCREENSHOT_DIR=$work/shots/qt QT_QPA_PLATFORM=xcb xvfb-run -a "$program" \
        --gtest_filter="${entry#*|}" >/dev/null
done

if [ -z "$qt_only" ]; then
    for entry in "${tests[@]}"; do
        [ -f "$root/$cross/${entry%%|*}.exe" ] ||
            { echo "make_pictures: $cross/${entry%%|*}.exe is not built" >&2; exit 1; }
    done
    # shellcheck source=scripts/wine-lib.sh
    source scripts/wine-lib.sh
    trap 'wine_cleanup; rm -rf "$work"' EXIT
    wine_session_start
    start_peer "$build/simulators/common/process-launcher" --root "$build" \
        --ports "$WINEPREFIX/dosdevices"
    detach_peer_output
    case $peer_line in
        "process-launcher: control port "*) launcher_port=${peer_line##* } ;;
        *) echo "process-launcher: $peer_line" >&2; exit 1 ;;
    esac
    # One test at a time: a screenshot copies the screen of the one virtual desktop.
    for entry in "${tests[@]}"; do
        ORV_PROCESS_LAUNCHER=$launcher_port ORV_SCREENSHOT_DIR="Z:$work/shots/win32" \
            scripts/wine-run.sh "$root/$cross/${entry%%|*}.exe" \
            --gtest_filter="${entry#*|}" >/dev/null
    done
fi

# The pictures the pages name, and no others.
backends=("qt|pictures")
[ -n "$qt_only" ] || backends+=("win32|pictures/win32")
for backend in "${backends[@]}"; do
    out=$work/out/${backend%%|*}
    "$python" "$guide/annotate.py" "$work/templates.json" "$work/shots/${backend%%|*}" "$out"
    rm -f "$guide/${backend#*|}"/*.png
    mkdir -p "$guide/${backend#*|}"
    cp "$out"/*.png "$guide/${backend#*|}/"
    drawn=("$out"/*.png)
    echo "make_pictures: ${#drawn[@]} pictures in docs/guide/${backend#*|}"
done
