#!/usr/bin/env bash
# The program in a web browser: builds the site with scripts/web.sh into build-web/ (the static
# Qt for WebAssembly first, once, when the cache has none), then serves it on 127.0.0.1 and
# drives it in headless Chromium (tests/web/journeys.py): the first screen at four window
# sizes, the dialogs, the exercise, the number pad on a touch device, the author window, the context menu, the help tab, the
# refit on resize, a reload offline and the error pages, each read from the page's pixels and
# compared with the Linux program full screen at the same size; then the minimum journey in
# Firefox ESR and WebKitGTK, each on an X display of its own (tests/web/engine_journeys.py), and
# typing from emulated touch devices with a keyboard cover (tests/web/input.py), and what a screen
# reader gets from the page (tests/web/a11y.py), and a series of each kind run to its score
# window by touch alone (tests/web/series.py); then the page itself (tests/web/page.py):
# pixel ratios and browser zooms, pinch zoom, an update from one build to a second behind a
# caching and a no-cache server, online then offline, the load failures and the names in the
# accessibility tree.
#
# The Qt Test programs are not built for the browser: Qt for WebAssembly has only its browser
# platform, which draws into a page's canvas through WebGL (there is no offscreen platform for
# them, and node gives no page), and a page cannot hand an exit code back to CTest. They run on
# Linux and under Wine; here the page is judged as a pupil meets it, from the outside.
#
# Run on its own as `bash scripts/test.d/50-web.sh`, after a Linux build in build/ (or
# BUILD_DIR), whose program the page is compared with and whose icon generator the site's
# build uses.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
linux_build=${BUILD_DIR:-$root/build}
start=$(date +%s)
# The icon generator and the Linux program come from the test command's Linux build.
BUILD_DIR=$build TARVELIO_HOST_BUILD=$linux_build bash "$root/scripts/web.sh"
# The Linux program the page is compared with, and the designed layout the journeys read, which
# that build writes from the program's tables.
cmake --build "$linux_build" --target tarvelio tarvelio_designed_layout -j"${TARVELIO_JOBS:-$(nproc)}"
built=$(date +%s)
# Runs one journeys file of tests/web/ with the arguments every one takes, then the file's own.
# The files run side by side, WEB_JOURNEYS_AT_ONCE at a time (default 2): a journey waits for
# its page most of the time, so two use the processors they leave idle. Each file's output is
# kept in the artefacts folder and printed, with its time, when it ends.
artefacts=$build/e2e-artefacts
mkdir -p "$artefacts"
running=0
failed=0
journeys() {
    if [ "$running" -ge "${WEB_JOURNEYS_AT_ONCE:-2}" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    local file=$1
    shift
    (
        began=$(date +%s)
        status=0
        /usr/bin/python3 -W ignore "$root/tests/web/$file" \
            --program "$linux_build/app/tarvelio" \
            --layout "$linux_build/designed-layout.json" \
            --site "$build/site" \
            --resources "$root/resources" \
            --artefacts "$artefacts" \
            --chromium /usr/bin/chromium --chromedriver /usr/bin/chromedriver "$@" \
            >"$artefacts/$file.log" 2>&1 || status=$?
        {
            flock 9
            cat "$artefacts/$file.log"
            echo "50-web: $file${*:+ $*} in $(($(date +%s) - began)) s, status $status"
        } 9>"$artefacts/.output.lock"
        exit "$status"
    ) &
    running=$((running + 1))
}
journeys journeys.py
journeys engine_journeys.py --engines firefox,webkit
journeys input.py
journeys a11y.py
journeys series.py
journeys page.py --web-build "$build"
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
end=$(date +%s)
echo "50-web: built in $((built - start)) s, tested in $((end - built)) s"
if [ "$failed" != 0 ]; then
    echo "50-web: some journeys failed (their output is above)" >&2
    exit 1
fi
