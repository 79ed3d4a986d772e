#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless: the CTest suite,
# then every extra stage in scripts/test.d/ (each a script that exits non-zero on failure).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" -DTARVELIO_WERROR=ON
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
build=${BUILD_DIR:-$root/build}
(cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@")
passed=$(cd "$build" && ctest -N "$@" | sed -n 's/^Total Tests: //p')
for stage in "$root"/scripts/test.d/*.sh; do
    [ -e "$stage" ] || continue
    echo "== $(basename "$stage")"
    bash "$stage"
    passed=$((passed + 1))
done
# Reached only when every test and stage passed (the script stops at the first failure).
echo "tests: $passed passed, 0 failed"
