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
# Debian's emscripten runs its tools with the first python3 on PATH: Debian's own, which starts
# several times faster than a version manager's shim would (every compile goes through it).
export PATH=/usr/bin:$PATH
# shellcheck source=scripts/cross-build.sh
. "$root/scripts/cross-build.sh" web

# The icon generator runs during the build.
cross_host_tools tarvelio_make_icons

# Debian's emscripten, through the stand-in emsdk folder kept beside the Qt built with it; its
# tools run on Debian's node modules.
export EMSDK=$qt/../emsdk
export NODE_PATH=/usr/share/nodejs
cross_build -DTARVELIO_BUILD_BENCH="${TARVELIO_WEB_BENCH:-OFF}"

cross_times WebAssembly "the web"
for f in "$build/site/index.html" "$build/tarvelio-$version-web.zip"; do
    [ -f "$f" ] || { echo "missing: $f" >&2; exit 1; }
done
echo "  $build/site/ ($(du -sh --exclude='*.br' --exclude='*.gz' "$build/site" | cut -f1)," \
    "tarvelio.wasm $(du -h "$build/site/tarvelio.wasm" | cut -f1)," \
    "$(du -h "$build/site/tarvelio.wasm.br" | cut -f1) with Brotli)"
echo "  $build/tarvelio-$version-web.zip ($(du -h "$build/tarvelio-$version-web.zip" | cut -f1))"
