#!/usr/bin/env bash
# Builds Tarvelio for web browsers on Debian 12 into build-web/ (or BUILD_DIR):
#   site/                          index.html and everything it needs, to copy as it is onto
#                                  any static web server (with .br and .gz copies of the large
#                                  files for servers that send them)
#   tarvelio-<version>-web.zip     the same folder, zipped
# Installs what is missing (scripts/packages/web.txt), builds a static Qt for WebAssembly from
# Debian's qt6-base source once into a cache folder outside the repository (scripts/web/qt.sh),
# builds the icon generator for this machine, then builds the program with Debian's emscripten.
# The site is tested in headless Chromium by the test command's stage scripts/test.d/50-web.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-web}
jobs=${TARVELIO_JOBS:-$(nproc)}
# Debian's emscripten runs its tools with the first python3 on PATH: Debian's own, which starts
# several times faster than a version manager's shim would (every compile goes through it).
export PATH=/usr/bin:$PATH

"$root/scripts/setup.sh" web

start=$(date +%s)
qt=$(bash "$root/scripts/web/qt.sh" | tail -n1)
qt_done=$(date +%s)

# Built for this machine: the icon generator, which runs during the build. TARVELIO_HOST_BUILD
# names a Linux build of the same sources to take it from (the test command's own).
host=${TARVELIO_HOST_BUILD:-$build/host-tools}
if [ -z "${TARVELIO_HOST_BUILD:-}" ]; then
    cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DTARVELIO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$host" --target tarvelio_make_icons -j"$jobs"

# Debian's emscripten, through the stand-in emsdk folder kept beside the Qt built with it; its
# tools run on Debian's node modules.
export EMSDK=$qt/../emsdk
export NODE_PATH=/usr/share/nodejs
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVELIO_BUILD_BENCH="${TARVELIO_WEB_BENCH:-OFF}" \
    -DTARVELIO_HOST_ICON_TOOL="$host/resources/tarvelio_make_icons" >/dev/null
cmake --build "$build" -j"$jobs"
end=$(date +%s)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
echo "Qt for WebAssembly: $qt ($((qt_done - start)) s)"
echo "Tarvelio for the web built in $((end - qt_done)) s:"
for f in "$build/site/index.html" "$build/tarvelio-$version-web.zip"; do
    [ -f "$f" ] || { echo "missing: $f" >&2; exit 1; }
done
echo "  $build/site/ ($(du -sh --exclude='*.br' --exclude='*.gz' "$build/site" | cut -f1)," \
    "tarvelio.wasm $(du -h "$build/site/tarvelio.wasm" | cut -f1)," \
    "$(du -h "$build/site/tarvelio.wasm.br" | cut -f1) with Brotli)"
echo "  $build/tarvelio-$version-web.zip ($(du -h "$build/tarvelio-$version-web.zip" | cut -f1))"
