#!/usr/bin/env bash
# The Windows program under Wine: builds it with scripts/windows.sh into build-windows/ (the
# static Qt first, once, when the cache has none), then runs its CTest suite there: the Qt Test
# programs cross-built for Windows under Wine (the Linux journeys and installation checks have
# no Windows counterpart and are not built), the packages' checks, the real-window journeys
# compared with the Linux build, and the installer.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
linux_build=${BUILD_DIR:-$root/build}
start=$(date +%s)
# The icon generator and the Linux program come from the test command's Linux build.
BUILD_DIR=$build TARVELIO_HOST_BUILD=$linux_build bash "$root/scripts/windows.sh"
built=$(date +%s)
(cd "$build" && ctest --output-on-failure -j"${TARVELIO_JOBS:-$(nproc)}")
end=$(date +%s)
echo "40-windows: built in $((built - start)) s, tested in $((end - built)) s"
