# shellcheck shell=bash
# Sourced by web.sh and windows.sh, with the platform's name (web, windows), after they set
# root: the start both builds share. Installs the platform's packages, takes its static Qt from
# the cache folder (scripts/<platform>/qt.sh, which builds it the first time) and sets build
# (BUILD_DIR, else build-<platform>/), jobs, qt, host, start and qt_done. Then the caller calls
#   cross_host_tools TARGET...  the named targets built for this machine
#   cross_build [OPTION...]     configures the program with that Qt's qt-cmake (the options
#                               added) and builds it; sets version, the program's
#   cross_times QT PROGRAM      prints how long the Qt and the program took, under those names
cross_platform=$1
build=${BUILD_DIR:-$root/build-$cross_platform}
jobs=${TARVELIO_JOBS:-$(nproc)}

"$root/scripts/setup.sh" "$cross_platform"

start=$(date +%s)
qt=$(bash "$root/scripts/$cross_platform/qt.sh" | tail -n1)
qt_done=$(date +%s)

# What the build runs or compares with is built for this machine. TARVELIO_HOST_BUILD names a
# Linux build of the same sources to take it from (the test command's own), instead of a build
# of its own.
host=${TARVELIO_HOST_BUILD:-$build/host-tools}
cross_host_tools() {
    if [ -z "${TARVELIO_HOST_BUILD:-}" ]; then
        cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DTARVELIO_BUILD_BENCH=OFF >/dev/null
    fi
    cmake --build "$host" --target "$@" -j"$jobs"
}

cross_build() {
    # A build folder configured with another Qt (a changed option gives a new one) starts
    # afresh: CMake would go on with the old Qt's paths from its cache.
    if [ -f "$build/CMakeCache.txt" ] &&
        ! grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    "$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTARVELIO_HOST_ICON_TOOL="$host/resources/tarvelio_make_icons" "$@" >/dev/null
    cmake --build "$build" -j"$jobs"
    end=$(date +%s)
    # shellcheck disable=SC2034 # the caller names the packages with it
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
}

cross_times() {
    echo "Qt for $1: $qt ($((qt_done - start)) s)"
    echo "Tarvelio for $2 built in $((end - qt_done)) s:"
}
