#!/usr/bin/env bash
# The web page's figures, in headless Chromium from 127.0.0.1: time from navigation to the
# first frame (median of RUNS fresh visits) beside a bare Qt window built the same way, the
# site's raw and compressed sizes, and one command with its repaint.
#   bash bench/web.sh            (WEB_BUILD_DIR=... to build elsewhere, RUNS=... visits)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
runs=${RUNS:-9}
BUILD_DIR=$build TARVELIO_WEB_BENCH=ON bash "$root/scripts/web.sh" >/dev/null
cmake --build "$build" --target bench_bare_window >/dev/null
/usr/bin/python3 "$root/bench/web.py" --site "$build/site" \
    --bare "$build/bench/bench_bare_window" --runs "$runs"
