#!/bin/sh
# What a person sees in the terminal: by default the program's own progress, warnings and errors only
# (an offline run has nothing to warn about and tries no connection); with --verbose, the game's own
# debug lines as well.
set -eu
program=$1 data=$2 script=$3
run() {
    rm -rf "$data"
    "$program" "$@" headless --script "$script" --data-dir "$data" --seed 7 --offline 2>"$data.err" >/dev/null
}
fail() {
    echo "$1:"
    cat "$data.err"
    exit 1
}
run
grep -q '^\[info\] booting' "$data.err" || fail "the program's progress is missing"
if grep -qv '^\[info\]' "$data.err"; then fail "a default offline run printed more than progress"; fi
run --verbose
grep -q '^\[debug\] main menu entered: showing the banners' "$data.err" || fail "--verbose did not print the game's debug lines"
grep -q '^\[debug\] WebManager: GET .* network unreachable' "$data.err" || fail "the skipped download is not said"
rm -rf "$data" "$data.err"
