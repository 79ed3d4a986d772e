#!/usr/bin/env bash
# The web page's figures from 127.0.0.1 (bench/web.py), in headless Chromium and in Firefox ESR
# (on an X display of its own), side by side in one run: time from navigation to the first frame
# (median of RUNS fresh visits) beside a bare Qt window built the same way, what a first visit
# transfers with Brotli, the site's raw and compressed sizes, and in Chromium one command with
# its repaint (median of COMMANDS).
#   bash bench/web.sh   (WEB_BUILD_DIR=... to build elsewhere, RUNS=..., COMMANDS=...,
#                        ENGINES=chromium,firefox)
# The site is the shipped one; the times are taken with the bench builds of the program and of
# the bare window, which tell the page about their paints, put in its place on a copy of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
runs=${RUNS:-9}
commands=${COMMANDS:-20}
BUILD_DIR=$build TARVELIO_WEB_BENCH=ON bash "$root/scripts/web.sh" >/dev/null
cmake --build "$build" --target bench_first_paint bench_bare_window >/dev/null
/usr/bin/python3 "$root/bench/web.py" --site "$build/site" \
    --program "$build/bench/bench_first_paint" --bare "$build/bench/bench_bare_window" \
    --runs "$runs" --commands "$commands" --engines "${ENGINES:-chromium,firefox}"
