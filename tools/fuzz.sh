#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for its share of ORVANE_FUZZ_SECONDS (180 in all), starting
# from the seed corpora the project's own writers make. A target that
# crashes or finds a property broken fails the run; its input is printed in
# the log (base64) and kept in $ORVANE_FUZZ_ARTIFACTS (default
# <build>/fuzz-artifacts).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ORVANE_FUZZ_BUILD:-build-fuzz}
seconds=${ORVANE_FUZZ_SECONDS:-180}
artifacts=${ORVANE_FUZZ_ARTIFACTS:-$PWD/$build/fuzz-artifacts}
cmake -S . -B "$build" -G Ninja -DORVANE_FUZZ=ON -DORVANE_BENCH=OFF >/dev/null
cmake --build "$build" --target orvane_fuzz

# Each target's dictionary, when it has one.
targets=(layer_fuzz pack_fuzz rom_table_fuzz save_fuzz settings_fuzz key_script_fuzz travel_fuzz manifest_fuzz
         berry_fuzz wlx_frame_fuzz link_battle_start_fuzz net_fuzz link_fuzz
         battle_script_fuzz battle_anim_fuzz battle_message_fuzz battle_selection_fuzz gift_fuzz)
targets+=(wlx_link_fuzz)
targets+=(cable_club_fuzz)
targets+=(trade_blocks_fuzz)
targets+=(mystery_event_fuzz)
targets+=(wlx_block_fuzz)
targets+=(cardscan_fuzz)
targets+=(union_room_fuzz)
targets+=(gift_link_fuzz)
targets+=(online_replies_fuzz)
targets+=(berry_picking_fuzz)
targets+=(online_requests_fuzz)
targets+=(berry_crush_fuzz)
targets+=(union_room_chat_fuzz)
targets+=(battle_ai_fuzz)
targets+=(link_battle_records_fuzz)
declare -A dicts=([layer_fuzz]=fuzz/layer.dict [pack_fuzz]=fuzz/layer.dict [rom_table_fuzz]=fuzz/layer.dict)
share=$((seconds / ${#targets[@]}))
((share > 0)) || share=1

# The targets write their files for every input: in memory where there is
# a file system for it.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
"$build/fuzz/fuzz_seeds" "$work/seeds"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy

failed=0
for target in "${targets[@]}"; do
    name=${target%_fuzz}
    corpus="$work/corpus/$name"
    mkdir -p "$corpus" "$work/tmp/$name"
    options=(-max_total_time="$share" -print_final_stats=1 -close_fd_mask=3
             -artifact_prefix="$artifacts/$name-")
    [[ -n ${dicts[$target]:-} ]] && options+=(-dict="${dicts[$target]}")
    seeds=()
    [[ -d "$work/seeds/$name" ]] && seeds=("$work/seeds/$name")
    echo "== $target: $share s"
    log="$work/$name.log"
    rm -f "$artifacts/$name"-*
    if TMPDIR="$work/tmp/$name" "$build/fuzz/$target" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
        grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" || tail -n 5 "$log"
    else
        failed=1
        echo "$target FAILED:"
        grep -v '^#[0-9]' "$log" | tail -n 80
        for input in "$artifacts/$name"-*; do
            [[ -f "$input" ]] || continue
            echo "-- input $input (base64):"
            base64 -w 76 "$input"
        done
    fi
done
exit "$failed"
