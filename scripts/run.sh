#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the tests and benchmarks wait for the
# test command), and starts Tarvelio from resources/, the folder that holds its help text, so
# that F1 finds "Tarvelio.txt".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" build
BUILD_TARGETS=tarvelio "$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Tarvelio est construit, mais aucun affichage n'est disponible (DISPLAY n'est pas défini)." >&2
    echo "Built, but there is no display to show the window on: set DISPLAY, or run it under xvfb-run." >&2
    exit 1
fi
cd "$root/resources"
exec "${BUILD_DIR:-$root/build}/app/tarvelio"
