#!/usr/bin/env bash
# Builds Tarvelio for 64-bit Windows on Debian 12 and makes its two packages in build-windows/
# (or BUILD_DIR):
#   tarvelio-<version>-windows-x64.zip   tarvelio.exe, Tarvelio.txt and the licences
#   tarvelio-<version>-setup.exe         the French installer (NSIS)
# Installs what is missing (scripts/packages/windows.txt), builds a static Qt from Debian's
# qt6-base source once into a cache folder outside the repository (scripts/windows/qt.sh),
# builds the icon generator for this machine, then cross-builds the program and its tests.
# The tests themselves run with `ctest` in the build folder (scripts/test.d/40-windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-windows}
jobs=${TARVELIO_JOBS:-$(nproc)}

"$root/scripts/setup.sh" windows

start=$(date +%s)
qt=$(bash "$root/scripts/windows/qt.sh" | tail -n1)
qt_done=$(date +%s)

# Built for this machine: the icon generator, which runs during the build, and the Linux
# program the Windows journeys compare with. TARVELIO_HOST_BUILD names a Linux build of the
# same sources to take them from (the test command's own), instead of a build of their own.
host=${TARVELIO_HOST_BUILD:-$build/host-tools}
if [ -z "${TARVELIO_HOST_BUILD:-}" ]; then
    cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DTARVELIO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$host" --target tarvelio_make_icons tarvelio -j"$jobs"

"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVELIO_BUILD_BENCH=OFF \
    -DTARVELIO_HOST_ICON_TOOL="$host/resources/tarvelio_make_icons" \
    -DTARVELIO_REFERENCE_PROGRAM="$host/app/tarvelio" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/windows/wine-run.sh" >/dev/null
cmake --build "$build" -j"$jobs"
end=$(date +%s)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
echo "Qt for Windows: $qt ($((qt_done - start)) s)"
echo "Tarvelio for Windows built in $((end - qt_done)) s:"
for f in "$build/tarvelio-$version-windows-x64.zip" "$build/tarvelio-$version-setup.exe"; do
    [ -f "$f" ] || { echo "missing: $f" >&2; exit 1; }
    echo "  $f ($(du -h "$f" | cut -f1))"
done
