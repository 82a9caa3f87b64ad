#!/usr/bin/env bash
# Soak: `cellblock autoplay` played again and again on one data directory, under a memory checker.
#
#   soak.sh rounds   EXE CANARY CONTENT WORK SANITIZED
#   soak.sh valgrind EXE CANARY CONTENT WORK SANITIZED VALGRIND SUPPRESSIONS BUILD_TYPE
#
# `rounds` plays every mission on a fresh store, then again on the store that now holds the progress
# with other seeds (once at 30 frames a second), then the last mission alone (refused unless the
# unlocks survived). In a sanitized build each run has leak checking on and stops at the first error.
# `valgrind` plays every mission once under memcheck on an optimised unsanitized build. Each run must
# exit 0, clear every mission it played and leave no checker report. CANARY leaks on purpose: the
# checker must catch it first, so a checker that is off cannot let the soak pass. Exit 77 (skipped)
# when the checker cannot run here.
set -uo pipefail

mode="$1" exe="$2" canary="$3" content="$4" work="$5" sanitized="$6"
readonly kSkip=77 kCheckerFailed=99

fail() {
    echo "soak: FAIL: $*" >&2
    exit 1
}

# `checked NAME CMD...`: runs CMD with its output in WORK/NAME.out and .err; prints its exit code.
checked() {
    local name="$1"
    shift
    "$@" >"$work/$name.out" 2>"$work/$name.err"
    echo $?
}

# The sanitizer and memcheck reports a run may leave on its error stream.
kReports='ERROR: (Address|Leak)Sanitizer|WARNING: AddressSanitizer|runtime error:'
kReports+='|(definitely|indirectly) lost in|== Invalid |uninitialised (value|byte)|Mismatched free'
kReports+='|Source and destination overlap'
reports() { grep -E -n "$kReports" "$1"; }

show() {
    echo "--- $1 (last lines) ---" >&2
    tail -n 40 "$work/$1.out" >&2
    tail -n 60 "$work/$1.err" >&2
}

# `expect_clean NAME CODE MISSIONS`: the run exited 0, cleared MISSIONS missions and left no report.
expect_clean() {
    local name="$1" code="$2" missions="$3"
    if reports "$work/$name.err" >/dev/null; then
        show "$name"
        fail "$name: the memory checker reported an error or a leak (full report: $work/$name.err)"
    fi
    if [ "$code" != 0 ]; then
        show "$name"
        fail "$name: exit code $code"
    fi
    local summary="autoplay: $missions of $missions mission(s) cleared"
    grep -qF "$summary" "$work/$name.out" || { show "$name"; fail "$name: no \"$summary\""; }
    local clears
    clears=$(grep -c 'stage clear: mission ' "$work/$name.out")
    if [ "$clears" != "$missions" ]; then
        show "$name"
        fail "$name: $clears stage clear(s), expected $missions"
    fi
}

# `took START`: the time since START (a `now` reading), as "12.3 s".
now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f s", b - a }'; }

rm -rf "$work"
mkdir -p "$work"
data="$work/data"

# `autoplay SEED [OPTION...]`, run under the `checker` command words (none: natively).
checker=()
autoplay() {
    local seed="$1"
    shift
    "${checker[@]}" "$exe" -q autoplay --offline --seed "$seed" --data-dir "$data" --content "$content" "$@"
}

case "$mode" in
rounds)
    if [ "$sanitized" = 1 ]; then
        # Leaks are reported at exit; abort on the first error so a report always fails the run.
        export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        export LSAN_OPTIONS="report_objects=1"
        code=$(checked canary "$canary")
        if grep -q 'LeakSanitizer does not work under ptrace' "$work/canary.err"; then
            echo "soak: SKIP: LeakSanitizer cannot run under a tracer (strace, gdb); run the soak untraced"
            exit $kSkip
        fi
        if [ "$code" = 0 ] || ! grep -q 'LeakSanitizer: detected memory leaks' "$work/canary.err"; then
            show canary
            fail "the leak checker missed the canary's leak (exit $code): leaks would go unseen"
        fi
    else
        echo "soak: this build is not sanitized, so the rounds run without a leak checker" \
            "(soak.valgrind checks this build)"
    fi
    round=0
    # seed, missions cleared, extra options: a fresh store first, then the store holding progress. The
    # seed does not change the bot's path through the missions; a frame time of 1/30 s does.
    while read -r seed missions extra; do
        round=$((round + 1))
        start=$(now)
        # shellcheck disable=SC2086  # `extra` is a word list on purpose
        code=$(checked "round$round" autoplay "$seed" $extra)
        expect_clean "round$round" "$code" "$missions"
        echo "soak: round $round (seed $seed${extra:+, $extra}):" \
            "$missions mission(s) cleared in $(took "$start")"
    done <<EOF
1 7
2 7
3 7 --dt 0.0333333333
4 1 --mission 6
EOF
    ;;
valgrind)
    valgrind="$7" suppressions="$8" build_type="$9"
    if [ "$sanitized" = 1 ]; then
        echo "soak: SKIP: this build is sanitized and valgrind cannot run sanitized programs;" \
            "the release build runs this test"
        exit $kSkip
    fi
    if [ -z "$valgrind" ] || [ ! -x "$valgrind" ]; then
        echo "soak: SKIP: valgrind is not installed (looked for it at configure time)"
        exit $kSkip
    fi
    case "$build_type" in
    Release | RelWithDebInfo | MinSizeRel) ;;
    *)
        echo "soak: SKIP: memcheck of an unoptimised build (${build_type:-no build type}) takes about" \
            "4 minutes; the release build runs this test"
        exit $kSkip
        ;;
    esac
    # shellcheck disable=SC2054  # the commas separate leak kinds within one option
    checker=("$valgrind" --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect
        --errors-for-leak-kinds=definite,indirect "--error-exitcode=$kCheckerFailed" --num-callers=40
        --suppressions="$suppressions" --gen-suppressions=all)
    code=$(checked canary "${checker[@]}" "$canary")
    if [ "$code" != $kCheckerFailed ] || ! grep -q 'definitely lost in' "$work/canary.err"; then
        show canary
        fail "memcheck missed the canary's leak (exit $code): leaks would go unseen"
    fi
    start=$(now)
    code=$(checked memcheck autoplay 1)
    if [ "$code" = $kCheckerFailed ]; then
        show memcheck
        fail "memcheck found errors or leaks (full report: $work/memcheck.err)"
    fi
    expect_clean memcheck "$code" 7
    echo "soak: memcheck: 7 mission(s) cleared with no error and no definite or indirect leak" \
        "in $(took "$start")"
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac
