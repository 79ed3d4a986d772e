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
# shellcheck source=scripts/cross-build.sh
. "$root/scripts/cross-build.sh" windows

# The icon generator, which runs during the build, and the Linux program the Windows journeys
# compare with, with the designed layout they read (written by that build from its tables).
cross_host_tools tarvelio_make_icons tarvelio tarvelio_designed_layout

cross_build -DTARVELIO_BUILD_BENCH=OFF \
    -DTARVELIO_REFERENCE_PROGRAM="$host/app/tarvelio" \
    -DTARVELIO_REFERENCE_LAYOUT="$host/designed-layout.json" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/windows/wine-run.sh"

cross_times Windows Windows
for f in "$build/tarvelio-$version-windows-x64.zip" "$build/tarvelio-$version-setup.exe"; do
    [ -f "$f" ] || { echo "missing: $f" >&2; exit 1; }
    echo "  $f ($(du -h "$f" | cut -f1))"
done
