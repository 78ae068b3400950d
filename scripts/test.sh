#!/usr/bin/env bash
# Builds and runs the whole test suite: the ordinary build, the Debian packages (built, linted,
# installed, tried and purged; the install as root only), the Windows build under Wine
# (scripts/test-windows.sh), then the whole suite again under AddressSanitizer +
# UndefinedBehaviorSanitizer, the tests of the watcher-to-UI hand-off under ThreadSanitizer, the
# Release build with its tests and benchmarks (GCC's -O3 warnings are errors too; the fast unit
# tests run again there), and every fuzzer for a short bounded time.
#   scripts/test.sh           everything
#   scripts/test.sh --quick   the unit, window and pseudo-terminal tests of the ordinary build
#                             only (labels unit, window and pty: no end-to-end tests), with just
#                             what they need built
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Formatting is part of the suite: every C++ file as clang-format writes it.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "clang-format: clean"
# Includes point down the layers (the table is in the script); Qt only in the Qt backend.
python3 scripts/check-layers.py

# What the programs remember per user (settings/) never comes from or goes to the developer's own
# settings: every stage runs on a settings folder of its own, removed at the end. CTest gives each
# test a folder of its own besides (cmake/OrvTesting.cmake).
settings_home=$(mktemp -d "${TMPDIR:-/tmp}/orv-test-settings.XXXXXX")
trap 'rm -rf "$settings_home"' EXIT
export XDG_CONFIG_HOME=$settings_home

jobs=$(nproc)
# ccache makes the repeated builds of one tree (and of its clones) fast; the results are the same.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths relative to the tree and no build folder in the hash: a fresh clone elsewhere, or a
# worktree, finds what another tree compiled.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}
# The build targets of the tests that `ctest ARGS...` selects in DIR: a test is named after its
# program; a test without one (a fixture's set-up, a script) is left out.
test_targets() {
    local dir=$1
    shift
    ctest --test-dir "$dir" -N "$@" | sed -n 's/^ *Test *#[0-9]*: *//p' |
        grep -Fxf <(ninja -C "$dir" -t targets all | sed 's/: .*//')
}
run_tests() {
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
}

if [ "${1:-}" = "--quick" ]; then
    quick_start=$SECONDS
    quick_labels='^(unit|window|pty)$'
    cmake -S . -B build -G Ninja "${launcher[@]}" >/dev/null
    # Each test binary is the target of its name; the programs are built too, for the tests that
    # start them or check the installed tree.
    mapfile -t quick_targets < <(test_targets build -L "$quick_labels")
    cmake --build build -j "$jobs" --target orvanel tembrik orvanel-log acu-sim boot-sim "${quick_targets[@]}"
    run_tests build -L "$quick_labels"
    echo "quick check: $((SECONDS - quick_start)) s"
    exit 0
fi

build build
run_tests build

# The Debian packages: built from debian/ on a copy of the tree (no tests; ccache keeps the
# objects between runs and clones), checked by lintian, then installed as a user installs them,
# tried against the simulators and purged again (packaging/tests/deb-install.sh).
debian_start=$SECONDS
ORV_JOBS=$jobs scripts/package-debian.sh build-packages
if [ "$(id -u)" -eq 0 ]; then
    packaging/tests/deb-install.sh build-packages
else
    echo "SKIPPED: the Debian packages' install test: apt-get install needs root"
fi
echo "debian stage: $((SECONDS - debian_start)) s"

# The Windows build (MinGW-w64) and its tests under Wine; prints its own stage times.
windows_start=$SECONDS
ORV_SKIP_DEPS=1 scripts/test-windows.sh
echo "windows stage: $((SECONDS - windows_start)) s"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build build-asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE="address;undefined" -DORV_BUILD_BENCH=OFF
run_tests build-asan

# ThreadSanitizer on everything where the serial watcher thread meets the UI thread: the serial
# link's tests, the protocol's live tests with the real SerialComm (among them the Qt-free
# hand-off test: posting, the ring, the lost link) and the main window's end-to-end tests with
# the real SerialComm under Qt, and both programs without a window against their simulators. Qt
# itself is not instrumented: scripts/tsan.supp says which reports about its posted events are
# suppressed and why. Only these tests are built.
export TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp"
tsan_tests='^(serial_|network_e2e_|protocol_live_|main_e2e_|headless_e2e_|headless_controller_e2e_)'
cmake -S . -B build-tsan -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=thread \
    -DORV_BUILD_GUI=ON -DORV_BUILD_BENCH=OFF >/dev/null
mapfile -t tsan_targets < <(test_targets build-tsan -R "$tsan_tests")
cmake --build build-tsan -j "$jobs" --target acu-sim boot-sim tembrik orvanel "${tsan_targets[@]}"
run_tests build-tsan -R "$tsan_tests"

build build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DORV_BUILD_BENCH=ON
run_tests build-release -L unit

# Every libFuzzer target for a short bounded time (scripts/fuzz.sh --hours N for long runs).
scripts/fuzz.sh --seconds "${ORV_FUZZ_SECONDS:-30}"
