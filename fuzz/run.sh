#!/usr/bin/env bash
# Builds the fuzz targets with the preset fuzz (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs them.
#   fuzz/run.sh [SECONDS]  replays each target's corpus fuzz/corpus/<target>/, then fuzzes all targets at
#                          once for SECONDS each (default 30); what they find that is new goes to
#                          build/fuzz/found/<target>/, a failing input to build/fuzz/artifacts/
#   fuzz/run.sh merge      adds to fuzz/corpus/ the inputs of build/fuzz/found/ and the seeds that
#                          fuzz/make_corpus.py makes from the end-to-end cases, where they reach new code
# Exit status 0 when every target held all its invariants.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(field_scan line_reader amount_text closing entry_line)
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
failed=0
for target in "${targets[@]}"; do
    if ! "$bin/fuzz_$target" -runs=0 -artifact_prefix="$artifacts/$target-" "fuzz/corpus/$target" \
            >"build/fuzz/$target-replay.log" 2>&1; then
        echo "fuzz_$target: the corpus replay failed"; tail -30 "build/fuzz/$target-replay.log"; failed=1
    fi
done
[ $failed = 0 ] || exit 1

pids=()
for target in "${targets[@]}"; do
    mkdir -p "$found/$target"
    "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$target-" "$found/$target" "fuzz/corpus/$target" \
        >"build/fuzz/$target.log" 2>&1 &
    pids+=($!)
done
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz_$target: $(grep -E '^Done [0-9]+ runs' "build/fuzz/$target.log" | tail -1)"
    else
        echo "fuzz_$target: FAILED (log: build/fuzz/$target.log)"; tail -40 "build/fuzz/$target.log"; failed=1
    fi
done
exit $failed
