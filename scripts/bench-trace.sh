#!/bin/sh
# What the traffic recorder's --trace costs the link: a 1 MiB flash of tembrik against boot-sim
# on a pseudo-terminal, and a default-data upload of the controller's window against acu-sim,
# each RUNS times without and with --trace (the upload through the end-to-end test, whose
# fixture traces to ORV_E2E_TRACE when it is set). Prints the wall time of every run.
#   scripts/bench-trace.sh [BUILD_DIR] [RUNS]
set -eu
build=${1:-build}
runs=${2:-3}
work=$(mktemp -d)
trap 'kill $sim 2>/dev/null || true; rm -rf "$work"' EXIT

python3 - "$work/image.hex" <<'PY'
import random, sys
def record(kind, address, data):
    body = [len(data), address >> 8, address & 0xFF, kind] + data
    return ":" + "".join("%02X" % b for b in body) + "%02X\r\n" % (-sum(body) & 0xFF)
random.seed(1)
image = [random.randrange(256) for _ in range(1 << 20)]
lines = [record(0x56, 0, [1, 1, 0x23])]
for offset in range(0, len(image), 16):
    if offset % 0x10000 == 0:
        segment = offset >> 4
        lines.append(record(0x02, 0, [segment >> 8, segment & 0xFF]))
    lines.append(record(0, offset & 0xFFFF, image[offset:offset + 16]))
lines.append(":00000001FF\r\n")
open(sys.argv[1], "w").write("".join(lines))
PY

"$build/simulators/boot/boot-sim" --link "$work/unit" >/dev/null &
sim=$!
while [ ! -e "$work/unit" ]; do sleep 0.1; done

seconds() { date +%s.%N; }
for trace in no yes; do
    for run in $(seq "$runs"); do
        set -- --port "$work/unit" --flash "$work/image.hex"
        [ "$trace" = yes ] && set -- "$@" --trace "$work/flash.log"
        start=$(seconds)
        "$build/updater/tembrik" "$@" >/dev/null
        echo "flash 1 MiB  trace=$trace  run $run  $(echo "$(seconds) - $start" | bc) s"
    done
done
kill $sim
[ -f "$work/flash.log" ] && echo "flash trace: $(wc -l <"$work/flash.log") lines, $(wc -c <"$work/flash.log") bytes"

upload="$build/controller/defaults/tests/e2e/defaults_e2e_default_data_with_acu_sim_test"
filter='--gtest_filter=*AnUpdatedFileIsWhatTheUnitReportsAfterwards'
for trace in no yes; do
    for run in $(seq "$runs"); do
        start=$(seconds)
        if [ "$trace" = yes ]; then
            ORV_E2E_TRACE="$work/upload.log" QT_QPA_PLATFORM=offscreen "$upload" "$filter" >/dev/null
        else
            QT_QPA_PLATFORM=offscreen "$upload" "$filter" >/dev/null
        fi
        echo "upload       trace=$trace  run $run  $(echo "$(seconds) - $start" | bc) s"
    done
done
[ -f "$work/upload.log" ] && echo "upload trace: $(wc -l <"$work/upload.log") lines"
