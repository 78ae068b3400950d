#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer + UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for a bounded time, starting from its committed seeds.
#   scripts/fuzz.sh                  every target for 30 s
#   scripts/fuzz.sh --seconds N      every target for N seconds
#   scripts/fuzz.sh --hours N        every target for N hours (long runs; N may have decimals)
#   scripts/fuzz.sh --runs N         every target until N executions (no time bound unless
#                                    --seconds or --hours is given too)
#   scripts/fuzz.sh --target NAME    only that target (repeatable)
#   scripts/fuzz.sh --seeds          write the seed corpora in fuzz/seeds again first (the
#                                    targets that have a generator, fuzz/seeds_NAME.cpp)
# A target's own libFuzzer options (such as -max_len) stand in fuzz/NAME.options, one a line.
# The growing corpus of each target is kept in build-fuzz/corpus/NAME, crash inputs go to
# build-fuzz/crashes/NAME/. Prints each target's executions and coverage; fails on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=
runs=
targets=()
seeds=0
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --hours) seconds=$(awk "BEGIN { printf \"%d\", $2 * 3600 }"); shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --target) targets+=("$2"); shift 2 ;;
        --seeds) seeds=1; shift ;;
        *) echo "usage: $0 [--seconds N | --hours N] [--runs N] [--target NAME]... [--seeds]" >&2
           exit 2 ;;
    esac
done
[ -z "$seconds" ] && [ -z "$runs" ] && seconds=30
bounds=()
[ -n "$seconds" ] && bounds+=("-max_total_time=$seconds")
[ -n "$runs" ] && bounds+=("-runs=$runs")
generates() { [ $seeds -eq 1 ] && [ -f "fuzz/seeds_$1.cpp" ]; }

dir=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORV_BUILD_FUZZ=ON -DORV_BUILD_GUI=OFF -DORV_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
[ ${#targets[@]} -eq 0 ] && mapfile -t targets < "$dir/fuzz/fuzzers.txt"
build_targets=()
for t in "${targets[@]}"; do
    build_targets+=("fuzz_$t")
    if generates "$t"; then build_targets+=("fuzz_seeds_$t"); fi
done
cmake --build "$dir" -j "$(nproc)" --target "${build_targets[@]}"

status=0
summary=()
for t in "${targets[@]}"; do
    if generates "$t"; then
        rm -rf "fuzz/seeds/$t" && mkdir -p "fuzz/seeds/$t"
        "$dir/fuzz/fuzz_seeds_$t" "fuzz/seeds/$t"
    fi
    corpus=$dir/corpus/$t
    crashes=$dir/crashes/$t
    log=$dir/fuzz-$t.log
    mkdir -p "$corpus" "$crashes"
    options=()
    [ -f "fuzz/$t.options" ] && mapfile -t options < <(grep -v -e '^#' -e '^$' "fuzz/$t.options")
    echo "fuzz $t: ${bounds[*]} ${options[*]}"
    started=$SECONDS
    set +e
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$dir/fuzz/fuzz_$t" "${bounds[@]}" "${options[@]}" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$corpus" "fuzz/seeds/$t" >"$log" 2>&1
    rc=$?
    set -e
    wall=$((SECONDS - started))
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    if [ $rc -ne 0 ]; then
        status=1
        tail -40 "$log"
        summary+=("$t: FINDING after ${executed:-?} executions (log $log, input in $crashes/)")
    else
        summary+=("$t: ${executed:-?} executions (${rate:-?}/s) in ${wall} s, coverage ${cov:-?} edges, ${ft:-?} features, corpus ${corp:-?}, no finding")
    fi
done
printf '%s\n' "${summary[@]}"
exit $status
