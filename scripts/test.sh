#!/usr/bin/env bash
# Builds and runs the whole test suite: the ordinary build, the Windows build under Wine
# (scripts/test-windows.sh), then the whole suite again under AddressSanitizer +
# UndefinedBehaviorSanitizer, the serial-link and headless updater tests under ThreadSanitizer,
# and last the Release build as a packager makes it (built, warnings as errors, not run again).
#   scripts/test.sh           everything
#   scripts/test.sh --quick   the ordinary build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Formatting is part of the suite: every C++ file as clang-format writes it.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "clang-format: clean"

jobs=$(nproc)
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}
run_tests() {
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
}

build build
run_tests build

[ "${1:-}" = "--quick" ] && exit 0

# The Windows build (MinGW-w64) and its tests under Wine; prints its own stage times.
windows_start=$SECONDS
ORV_SKIP_DEPS=1 scripts/test-windows.sh
echo "windows stage: $((SECONDS - windows_start)) s"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build build-asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE="address;undefined" -DORV_BUILD_BENCH=OFF
run_tests build-asan

export TSAN_OPTIONS=halt_on_error=1
build build-tsan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=thread -DORV_BUILD_GUI=OFF \
    -DORV_BUILD_BENCH=OFF
run_tests build-tsan -R '^(serial_|headless_e2e_)'

build build-release -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_BENCH=OFF
