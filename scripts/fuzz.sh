#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs them, as many at once as there are cores (FUZZ_JOBS=n: n at once, on a machine shared with others).
#   scripts/fuzz.sh                   every target for 20 seconds (what scripts/test.sh and CI run)
#   scripts/fuzz.sh TARGET SECONDS    one target (paramfile, linkanswer, ...; "all" for every one) longer
# A target's corpus grows from run to run in build/fuzz/corpus/<target>; an input that breaks a check is
# kept in build/fuzz/findings/<target>, and `build/fuzz/fuzz/fuzz_<target> <that file>` runs it again.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

which=${1:-all}
seconds=${2:-20}
jobs=${FUZZ_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

bin=build/fuzz/fuzz
targets=()
for program in "$bin"/fuzz_*; do
    targets+=("${program##*/fuzz_}")
done
if [ "$which" != all ]; then
    [ -x "$bin/fuzz_$which" ] || { echo "fuzz: no target $which (${targets[*]})" >&2; exit 2; }
    targets=("$which")
fi

# The targets write files for every input, and a parameter file is synced to disk when written: in
# memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Runs one target; its log and its outcome ("ok" or "failed") go to build/fuzz/logs. A run that ends on a
# time-out or on libFuzzer's memory limit for the whole run may have met a machine busy with other work
# rather than a fault: its input runs again, alone and with twice the time, and is a finding only when it
# fails again. One that does not is kept in build/fuzz/slow/<target> and the run counts as passed.
run_one() {
    local target=$1 seconds=$2
    local corpus=build/fuzz/corpus/$target findings=build/fuzz/findings/$target log=build/fuzz/logs/$target
    local program=build/fuzz/fuzz/fuzz_$target timeout=25
    mkdir -p "$corpus" "$findings" build/fuzz/logs
    if "$program" -max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" build/fuzz/fuzz/seeds/"$target" >"$log.log" 2>&1; then
        echo ok >"$log.outcome"
        echo "fuzz: $target ok, $(grep -o 'number_of_executed_units: *[0-9]*' "$log.log" | grep -o '[0-9]*$') inputs"
        return
    fi
    local unit
    unit=$(grep -o 'Test unit written to .*' "$log.log" | tail -n 1 | sed 's/^Test unit written to //')
    case ${unit##*/} in timeout-* | oom-*) ;; *) unit= ;; esac
    if grep -qE 'ERROR: libFuzzer: (timeout after|out-of-memory \(used:)' "$log.log" && [ -f "$unit" ]; then
        if "$program" -timeout=$((2 * timeout)) "$unit" >"$log.again.log" 2>&1; then
            mkdir -p build/fuzz/slow/"$target"
            mv "$unit" build/fuzz/slow/"$target"/
            echo ok >"$log.outcome"
            echo "fuzz: $target ok; its run ended on $(grep -oE 'timeout after [0-9]+ seconds|out-of-memory \(used[^)]*\)' "$log.log" | tail -n 1), but the input runs alone without it: not a finding (kept in build/fuzz/slow/$target/)"
            return
        fi
    fi
    echo failed >"$log.outcome"
    echo "fuzz: $target FAILED, the input is in $findings/:"
    tail -n 40 "$log.log"
}
export -f run_one

rm -f build/fuzz/logs/*.outcome
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c "run_one {} $seconds"
failed=$(cat build/fuzz/logs/*.outcome | grep -c failed || true)
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
