#!/usr/bin/env bash
# Makes the guide's pictures again. The window end-to-end tests write screenshots
# (ORV_SCREENSHOT_DIR) of both programs connected to the simulators, on a virtual X display;
# annotate.py draws each picture the pages name from those screenshots, with the numbered
# markers the pages give, into pictures/.
#   docs/guide/make_pictures.sh [BUILD_DIR]
# BUILD_DIR (default build) must hold the tests, the simulators and guide-dialog-templates.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
guide=$root/docs/guide
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import PIL' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "make_pictures: needs python3-pil (scripts/install-deps.sh)" >&2; exit 1; }
dumper=$build/docs/guide/guide-dialog-templates
[ -x "$dumper" ] || { echo "make_pictures: $dumper is not built" >&2; exit 1; }
"$dumper" >"$work/templates.json"

# The tests that write the pictures, each with the filter of its screenshot cases.
tests=(
    "controller/pages/tests/e2e/pages_e2e_pages_with_acu_sim_test|*FromThePageList"
    "controller/main/tests/e2e/main_e2e_orvanel_with_acu_sim_test|*"
    "updater/window/tests/e2e/updater_e2e_window_with_boot_sim_test|*"
)

mkdir -p "$work/shots/qt"
for entry in "${tests[@]}"; do
    program=$build/${entry%%|*}
    [ -x "$program" ] || { echo "make_pictures: $program is not built" >&2; exit 1; }
    ORV_SCREENSHOT_DIR=$work/shots/qt QT_QPA_PLATFORM=xcb xvfb-run -a "$program" \
        --gtest_filter="${entry#*|}" >/dev/null
done

# The pictures the pages name, and no others.
for backend in "qt|pictures"; do
    out=$work/out/${backend%%|*}
    "$python" "$guide/annotate.py" "$work/templates.json" "$work/shots/${backend%%|*}" "$out"
    rm -f "$guide/${backend#*|}"/*.png
    mkdir -p "$guide/${backend#*|}"
    cp "$out"/*.png "$guide/${backend#*|}/"
    echo "make_pictures: $(ls "$out" | wc -l) pictures in docs/guide/${backend#*|}"
done
