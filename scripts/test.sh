#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: the CTest suite,
# then every extra stage in scripts/test.d/ (each a script that exits non-zero on failure).
#   bash scripts/test.sh            everything (what CI runs)
#   bash scripts/test.sh --quick    the CTest suite only, for development
# Other arguments go to ctest (e.g. -R tst_counting). TARVELIO_JOBS sets the number of parallel
# jobs in every build and test step (default: the number of processors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    shift
fi
export TARVELIO_JOBS=${TARVELIO_JOBS:-$(nproc)}
# Each stage's time, printed as it ends and again in the summary.
times=()
timed() {
    local name=$1 start end
    shift
    start=$(date +%s)
    "$@" || {
        local status=$?
        echo "== $name: failed with status $status after $(($(date +%s) - start)) s" >&2
        return "$status"
    }
    end=$(date +%s)
    times+=("$(printf '%-22s %5d s' "$name" $((end - start)))")
    echo "== $name: $((end - start)) s"
}
"$root/scripts/setup.sh" test
# The static Qts of the Windows and web stages take most of a first run's time (each stage
# reuses its Qt from the cache afterwards). They are built from the start, in the background and
# at the lowest priority, so that they take the processor time the tests before those stages
# leave idle while they wait for windows, Wine or the browser; each stage waits for its Qt if it
# is not ready yet (the cache's lock, scripts/qt-source.sh), then goes on as before.
if ! $quick; then
    qt_log=$(mktemp "${TMPDIR:-/tmp}/tarvelio-qt.XXXXXX")
    set -m # its own process group, ended with it if the tests stop first
    nice -n 19 bash -c 'bash "$1/scripts/windows/qt.sh" && bash "$1/scripts/web/qt.sh"' \
        qts "$root" >"$qt_log" 2>&1 &
    qts=$!
    set +m
    trap 'kill -- -"$qts" 2>/dev/null || true' EXIT
    echo "== the Windows and web Qts: building in the background when not in the cache ($qt_log)"
fi
# Debug information as line tables only (-g1), here and in the sanitizers' build: the code is the
# same as with -g, backtraces and sanitizer reports keep their functions and lines, and the
# builds take about half the time.
export TARVELIO_TEST_FLAGS="-O2 -g1 -DNDEBUG"
timed build "$root/scripts/build.sh" -DTARVELIO_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$TARVELIO_TEST_FLAGS"
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
build=${BUILD_DIR:-$root/build}
timed ctest bash -c 'cd "$1" && shift && ctest --output-on-failure -j"$TARVELIO_JOBS" "$@"' \
    ctest "$build" "$@"
passed=$(cd "$build" && ctest -N "$@" | sed -n 's/^Total Tests: //p')
if ! $quick; then
    for stage in "$root"/scripts/test.d/*.sh; do
        [ -e "$stage" ] || continue
        echo "== $(basename "$stage")"
        timed "$(basename "$stage")" bash "$stage"
        passed=$((passed + 1))
    done
fi
if ! $quick; then
    wait "$qts" || true
    grep -h 'qt.sh: Qt .* built in' "$qt_log" || true
fi
printf '%s\n' "${times[@]}"
# Reached only when every test and stage passed (the script stops at the first failure).
echo "tests: $passed passed, 0 failed$($quick && echo ' (quick: CTest suite only)')"
