#!/usr/bin/env bash
# Makes the guide's pictures again: runs the window end-to-end tests that write screenshots
# (ORV_SCREENSHOT_DIR) of both programs connected to the simulators, on a virtual X display, and
# copies the pictures the guide's pages name into docs/guide/pictures/.
#   docs/guide/make_pictures.sh [BUILD_DIR]     (default build; the tests must be built)
set -euo pipefail
cd "$(dirname "$0")"
guide=$PWD
build=$(realpath "${1:-../../build}")
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

# The tests that write the pictures, each with the filter of its screenshot cases.
tests=(
    "controller/pages/tests/e2e/pages_e2e_pages_with_acu_sim_test|*FromThePageList"
    "controller/main/tests/e2e/main_e2e_orvanel_with_acu_sim_test|*"
    "controller/main/tests/e2e/main_e2e_monitor_with_acu_sim_test|*"
    "updater/window/tests/e2e/updater_e2e_window_with_boot_sim_test|*"
)
for entry in "${tests[@]}"; do
    program=$build/${entry%%|*}
    [ -x "$program" ] || { echo "make_pictures: $program is not built" >&2; exit 1; }
    ORV_SCREENSHOT_DIR=$shots QT_QPA_PLATFORM=xcb xvfb-run -a "$program" \
        --gtest_filter="${entry#*|}" >/dev/null
done

mkdir -p pictures
missing=0
for name in $(grep -ohE 'pictures/[a-z0-9-]+\.png' ./*.md | sort -u); do
    if [ -f "$shots/${name#pictures/}" ]; then
        cp "$shots/${name#pictures/}" "$name"
    else
        echo "make_pictures: no test wrote ${name#pictures/}" >&2
        missing=1
    fi
done
echo "make_pictures: $(ls "$guide/pictures" | wc -l) pictures in $guide/pictures"
exit $missing
