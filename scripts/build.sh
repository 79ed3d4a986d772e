#!/usr/bin/env bash
# Configures and builds Tarvelio into build/ (or the folder given as BUILD_DIR): everything, or
# only the targets named in BUILD_TARGETS (separated by spaces). Arguments go to the configure
# step. TARVELIO_JOBS sets the number of parallel jobs (default: the number of processors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
targets=()
for t in ${BUILD_TARGETS:-}; do
    targets+=(--target "$t")
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"${TARVELIO_JOBS:-$(nproc)}" "${targets[@]}"
