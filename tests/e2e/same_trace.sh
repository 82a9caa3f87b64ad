#!/usr/bin/env bash
# Determinism: runs `EXE ARGS... --data-dir WORK/data --trace WORK/N.jsonl` twice, each on a fresh data
# directory at the same path, and fails unless the two traces are byte for byte the same.
#
#   same_trace.sh WORK EXE ARGS...
set -uo pipefail

work="$1"
shift
rm -rf "$work" && mkdir -p "$work" || exit 1
for run in 1 2; do
    rm -rf "$work/data"
    "$@" --data-dir "$work/data" --trace "$work/$run.jsonl" >"$work/$run.out" 2>&1
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "same_trace: run $run exited $status; its last output:" >&2
        tail -n 20 "$work/$run.out" >&2
        exit 1
    fi
done
if ! cmp -s "$work/1.jsonl" "$work/2.jsonl"; then
    echo "same_trace: the two runs' traces differ (first differences below)" >&2
    diff "$work/1.jsonl" "$work/2.jsonl" | head -n 20 >&2
    exit 1
fi
echo "same_trace: $(wc -l <"$work/1.jsonl") trace lines, the same in both runs"
