#!/usr/bin/env bash
# The program in a web browser: builds the site with scripts/web.sh into build-web/ (the static
# Qt for WebAssembly first, once, when the cache has none), then serves it on 127.0.0.1 and
# drives it in headless Chromium (tests/web/journeys.py): the first screen at four window
# sizes, the dialogs, the exercise, the number pad on a touch device, the author window, the
# context menu, the help tab, the refit on resize, a reload offline and the error pages, each
# read from the page's pixels and compared with the Linux program full screen at the same size.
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
/usr/bin/python3 -W ignore "$root/tests/web/journeys.py" \
    --program "$linux_build/app/tarvelio" \
    --layout "$linux_build/designed-layout.json" \
    --site "$build/site" \
    --resources "$root/resources" \
    --artefacts "$build/e2e-artefacts" \
    --chromium /usr/bin/chromium --chromedriver /usr/bin/chromedriver
end=$(date +%s)
echo "50-web: built in $((built - start)) s, tested in $((end - built)) s"
