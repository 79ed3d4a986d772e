#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs the whole CTest suite there, the long
# random walk included. Any sanitizer report fails the stage.
#
# Left to the ordinary run: the real-window journeys (e2e*) and the installation checks
# (install_*), which start the program on their own X server and wait for its window with
# fixed time limits that the instrumented program does not meet; they test the desktop and the
# package, not the program's memory.
# Left to it too: the checks that only compile probes or read the sources (layers_*,
# controls_*, format_*); they run no code for the sanitizers to watch.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ASAN_BUILD_DIR:-$root/build-asan}

# The test command's flags (scripts/test.sh: line tables only), else RelWithDebInfo's.
cmake -S "$root" -B "$build" -DTARVELIO_SANITIZE=ON -DTARVELIO_BUILD_BENCH=OFF -DTARVELIO_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="${TARVELIO_TEST_FLAGS:--O2 -g -DNDEBUG}" >/dev/null
cmake --build "$build" -j"${TARVELIO_JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
unset DISPLAY
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The instrumented random walk takes about 4 minutes on 2 cores, near Qt Test's 5-minute limit
# for one test function: 9 minutes here, under CTest's 10, so that a slower machine passes it
# and a walk that hangs is still reported by its own name.
export QTEST_FUNCTION_TIMEOUT=540000

cd "$build"
status=0
ctest --output-on-failure -j"${TARVELIO_JOBS:-$(nproc)}" -E '^(e2e|install_|layers_|controls_|format_)' ||
    status=$?

# A report that did not stop its test still fails the stage.
log=$build/Testing/Temporary/LastTest.log
if grep -E -n 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$log"; then
    echo "sanitizer reports found in $log" >&2
    status=1
fi
exit "$status"
