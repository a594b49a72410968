#!/usr/bin/env bash
# Builds the fuzz targets with the preset fuzz (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs them.
#   fuzz/run.sh [SECONDS [WORKERS]]
#                          replays each target's corpus fuzz/corpus/<target>/, then fuzzes all targets at
#                          once for SECONDS each (default 30), the whole closing in WORKERS processes at
#                          once (default 1; its inputs are the slowest); what they find that is new goes to
#                          build/fuzz/found/<target>/, a failing input to build/fuzz/artifacts/, and the
#                          last line gives the closing's inputs of all its processes together
#   fuzz/run.sh merge      adds to fuzz/corpus/ the inputs of build/fuzz/found/ and the seeds that
#                          fuzz/make_corpus.py makes from the end-to-end cases, where they reach new code
# Exit status 0 when every target held all its invariants.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(field_scan line_reader amount_text closing entry_line journal_line exact_sum whole_entry_line)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bin=build/fuzz/fuzz
found=$PWD/build/fuzz/found
artifacts=$PWD/build/fuzz/artifacts
mkdir -p "$found" "$artifacts"

if [ "${1:-}" = merge ]; then
    seeds=$(mktemp -d)
    trap 'rm -rf "$seeds"' EXIT
    python3 fuzz/make_corpus.py "$seeds"
    for target in "${targets[@]}"; do
        mkdir -p "fuzz/corpus/$target" "$found/$target"
        "$bin/fuzz_$target" -merge=1 -artifact_prefix="$artifacts/$target-" "fuzz/corpus/$target" \
            "$seeds/$target" "$found/$target" 2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files' || true
    done
    exit 0
fi

seconds=${1:-30}
closing_workers=${2:-1}
failed=0
for target in "${targets[@]}"; do
    if ! "$bin/fuzz_$target" -runs=0 -artifact_prefix="$artifacts/$target-" "fuzz/corpus/$target" \
            >"build/fuzz/$target-replay.log" 2>&1; then
        echo "fuzz_$target: the corpus replay failed"; tail -30 "build/fuzz/$target-replay.log"; failed=1
    fi
done
[ $failed = 0 ] || exit 1

pids=()
names=()
logs=()
for target in "${targets[@]}"; do
    mkdir -p "$found/$target"
    workers=1
    [ "$target" = closing ] && workers=$closing_workers
    for ((worker = 1; worker <= workers; worker++)); do
        log=build/fuzz/$target.log
        [ "$workers" = 1 ] || log=build/fuzz/$target-$worker.log
        "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$artifacts/$target-" "$found/$target" "fuzz/corpus/$target" >"$log" 2>&1 &
        pids+=($!)
        names+=("$target")
        logs+=("$log")
    done
done
closing_runs=0
for i in "${!pids[@]}"; do
    target=${names[$i]}
    log=${logs[$i]}
    if wait "${pids[$i]}"; then
        done_line=$(grep -E '^Done [0-9]+ runs' "$log" | tail -1)
        echo "fuzz_$target: $done_line"
        if [ "$target" = closing ]; then
            runs=${done_line#Done }
            closing_runs=$((closing_runs + ${runs%% *}))
        fi
    else
        echo "fuzz_$target: FAILED (log: $log)"; tail -40 "$log"; failed=1
    fi
done
echo "fuzz_closing: $closing_runs inputs in $closing_workers process(es) of $seconds seconds"
exit $failed
