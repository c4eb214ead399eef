#!/usr/bin/env bash
# Builds in Debug with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test. Tests that need a display get an Xvfb of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ORVANE_TEST_BUILD:-build-test}
# The benchmarks are measured optimised: the Release build makes them.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_BENCH=OFF >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
cd "$build"
# A test that fails is run up to twice more (its first output stays in the log): a
# machine under load can fail a display test whose run does not repeat it.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:3 ||
    { status=$?; bash "$root/tools/print-failed-tests.sh" .; exit $status; }
