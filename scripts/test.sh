#!/usr/bin/env bash
# What CI runs (.ci/run): builds the program, drive-sim and the benchmarks in the normal preset (GCC; a
# build that keeps warnings as errors), builds everything in the sanitizer preset (clang with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test there, then runs every fuzz target
# for 20 seconds (scripts/fuzz.sh). At the end it prints how long each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."

phases=()
phase_start=$SECONDS
# Ends the running phase under the name given.
phase_done() {
    phases+=("$(printf '%-34s %5d s' "$1" $((SECONDS - phase_start)))")
    phase_start=$SECONDS
}
report() {
    echo "=== time per phase"
    printf '%s\n' "${phases[@]}"
    printf '%-34s %5d s\n' "total" "$SECONDS"
}
trap report EXIT

./scripts/setup.sh
phase_done "installs"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/cmake/lsan.supp:print_suppressions=0

status=0
echo "=== preset default: the program, drive-sim and the benchmarks"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target Drovane drive-sim benchmarks
phase_done "default: configure and build"

echo "=== preset asan: everything, and every test"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
phase_done "asan: configure and build"
ctest --preset asan -j "$jobs" || status=1
phase_done "asan: tests"

echo "=== fuzz"
./scripts/fuzz.sh || status=1
phase_done "fuzz: build and run"
exit $status
