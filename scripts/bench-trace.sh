#!/bin/bash
# What the traffic recorder's --trace costs the link: a 1 MiB flash of tembrik against boot-sim
# on a pseudo-terminal, and a default-data upload of the controller's window against acu-sim,
# each RUNS times without and with a trace, the two kinds of run taking turns so that a change
# in the machine's load meets both alike. Prints each run's wall time and processor time (user
# + system, every thread). The flash is the whole tembrik process; the upload is timed inside
# the end-to-end test, from "Update Default Data" to its end (the test's properties
# upload_wall_ms and upload_cpu_ms, read from --gtest_output=json; its fixture traces to
# ORV_E2E_TRACE when that is set), not the test process around it.
#   scripts/bench-trace.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
work=$(mktemp -d)
sim=
trap '[ -z "$sim" ] || kill "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT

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

# "WALL CPU" in seconds of the command's run (its children's user + system time).
TIMEFORMAT='%R %U %S'
timed() {
    local times
    times=$({ time "$@" >/dev/null; } 2>&1)
    read -r wall user system <<<"$times"
    printf '%6.2f s wall  %6.2f s cpu' "$wall" "$(echo "$user + $system" | bc)"
}

for run in $(seq "$runs"); do
    for trace in no yes; do
        set -- "$build/updater/tembrik" --port "$work/unit" --flash "$work/image.hex"
        [ "$trace" = yes ] && set -- "$@" --trace "$work/flash.log"
        echo "flash 1 MiB  trace=$trace  run $run  $(timed "$@")"
    done
done
kill "$sim"
sim=
[ -f "$work/flash.log" ] && echo "flash trace: $(wc -l <"$work/flash.log") lines, $(wc -c <"$work/flash.log") bytes"

upload="$build/controller/defaults/tests/e2e/defaults_e2e_default_data_with_acu_sim_test"
for run in $(seq "$runs"); do
    for trace in no yes; do
        env=(QT_QPA_PLATFORM=offscreen)
        [ "$trace" = yes ] && env+=(ORV_E2E_TRACE="$work/upload.log")
        env "${env[@]}" "$upload" --gtest_filter='*AnUpdatedFileIsWhatTheUnitReportsAfterwards' \
            --gtest_output="json:$work/upload.json" >"$work/upload.out" 2>&1 ||
            { cat "$work/upload.out" >&2; exit 1; }
        python3 - "$work/upload.json" "$trace" "$run" <<'PY'
import json, sys
case = json.load(open(sys.argv[1]))["testsuites"][0]["testsuite"][0]
print("upload       trace=%s  run %s  %6.3f s wall  %6.3f s cpu" % (
    sys.argv[2], sys.argv[3], int(case["upload_wall_ms"]) / 1000, int(case["upload_cpu_ms"]) / 1000))
PY
    done
done
[ -f "$work/upload.log" ] && echo "upload trace: $(wc -l <"$work/upload.log") lines"
