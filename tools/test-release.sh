#!/usr/bin/env bash
# Builds in Release (optimised, no sanitizers) and runs every test again:
# optimised code can show faults the Debug build hides.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ORVANE_RELEASE_BUILD:-build-rel}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
export SDL_AUDIODRIVER=dummy
cd "$build"
# The two-game road tests run alone for minutes (their paced games key
# their menus by frame); the Debug run has them, this one leaves them out.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:3 -E '^Online(Battle)?Road' ||
    { status=$?; bash "$root/tools/print-failed-tests.sh" .; exit $status; }
