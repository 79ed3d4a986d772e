#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs the whole CTest suite there, the long
# random walk included. Any sanitizer report fails the stage.
#
# Left to the ordinary run: the real-window journeys (e2e*) and the installation checks
# (install_*), which start the program on their own X server and wait for its window with
# fixed time limits that the instrumented program does not meet; they test the desktop and the
# package, not the program's memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ASAN_BUILD_DIR:-$root/build-asan}

cmake -S "$root" -B "$build" -DTARVELIO_SANITIZE=ON -DTARVELIO_BUILD_BENCH=OFF -DTARVELIO_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${TARVELIO_JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
unset DISPLAY
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cd "$build"
status=0
ctest --output-on-failure -j"${TARVELIO_JOBS:-$(nproc)}" -E '^(e2e|install_)' || status=$?

# A report that did not stop its test still fails the stage.
log=$build/Testing/Temporary/LastTest.log
if grep -E -n 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$log"; then
    echo "sanitizer reports found in $log" >&2
    status=1
fi
exit "$status"
