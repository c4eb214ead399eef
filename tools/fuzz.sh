#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ORVANE_FUZZ_BUILD:-build-fuzz}
seconds=${ORVANE_FUZZ_SECONDS:-45}
cmake -S . -B "$build" -G Ninja -DORVANE_FUZZ=ON -DORVANE_BENCH=OFF >/dev/null
cmake --build "$build" --target orvane_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/fuzz/layer_fuzz" -max_total_time="$seconds" -dict=fuzz/layer.dict -print_final_stats=1 "$corpus" 2>&1 |
    tail -n 20
