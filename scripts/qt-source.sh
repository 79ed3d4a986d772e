# shellcheck shell=bash
# Sourced by web/qt.sh and windows/qt.sh, with the caller's name for its messages: building a
# static Qt from Debian's own qt6-base source (the version of the host's Qt, with Debian's
# patches applied) into a cache folder outside the repository, as both targets do it.
#
# On sourcing: cache (TARVELIO_CACHE, else a system or user cache folder), jobs (TARVELIO_JOBS),
# version and upstream (the host's Qt), say. The caller then sets `options`, Qt's configure
# options, and calls in turn:
#   qt_claim TARGET COMPILER [FILE...]  the folder of this Qt ($home, $prefix): prints the prefix
#                                       and ends the script when it is complete, else empties it
#                                       under a lock held until the script ends
#   qt_fetch_source [PATCH...]          the unpacked source ($src), with the patches applied
#   qt_build NAME [CMAKE_OPTION...]     configures, builds and installs it, then prints the prefix

# shellcheck source=scripts/cache.sh
. "$(dirname "${BASH_SOURCE[0]}")/cache.sh"
jobs=${TARVELIO_JOBS:-$(nproc)}
qt_caller=$1
options=()
say() { echo "$qt_caller: $*" >&2; }

# Which of Qt's libraries are compiled as unity builds (read by Qt's configure step).
qt_unity=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/qt-unity.cmake

# The source is the one the host's tools (moc, rcc, uic) come from: they must match.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream%%-*}

# The folder's name carries the Qt version, the target and a hash of the version, the compiler,
# the configure options, the unity builds and the given files (a toolchain file), so changing
# any of them builds a new Qt, and an unchanged one is reused by every later run on the machine.
qt_claim() {
    local target=$1 compiler=$2
    shift 2
    key=$( (
        printf '%s\n' "$version" "$compiler" "${options[@]}"
        cat "$qt_unity" "$@"
    ) | sha256sum | cut -c1-12)
    home=$cache/qt-$upstream-$target-$key
    prefix=$home/qt

    if [ -f "$home/complete" ]; then
        echo "$prefix"
        exit 0
    fi

    mkdir -p "$cache"
    # One build at a time per cache folder; a second caller waits and then reuses it.
    exec 9>"$cache/.lock-$key"
    if ! flock -n 9; then
        say "another run is building this Qt; waiting for it"
        flock 9
    fi
    if [ -f "$home/complete" ]; then
        echo "$prefix"
        exit 0
    fi

    rm -rf "$home"
    mkdir -p "$home"
}

# The source, unpacked once per version and shared by every build of this cache; its own lock,
# since a build of another Qt may want it at the same time. A patch is applied once to the
# shared tree, and only where it is not applied yet.
qt_fetch_source() {
    local f patch_file apt_options
    src=$cache/src/qt6-base_$version
    exec 8>"$cache/.lock-src"
    flock 8
    if [ ! -f "$src/unpacked" ]; then
        say "fetching Debian's qt6-base $version source"
        rm -rf "$src"
        mkdir -p "$src/apt/sources.list.d" "$src/apt/lists/partial" "$src/apt/cache/archives/partial"
        # A private copy of the system's entries with source indexes, and private lists and
        # cache: the system's apt configuration and state stay as they are.
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -e "$f" ] || continue
            sed 's/^Types:.*/Types: deb-src/' "$f" >"$src/apt/sources.list.d/$(basename "$f")"
        done
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -e "$f" ] || continue
            sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >"$src/apt/sources.list.d/$(basename "$f")"
        done
        apt_options=(
            -o Dir::Etc::SourceList=/dev/null
            -o Dir::Etc::SourceParts="$src/apt/sources.list.d"
            -o Dir::State::Lists="$src/apt/lists"
            -o Dir::Cache="$src/apt/cache"
            -o APT::Sandbox::User=root
        )
        apt-get "${apt_options[@]}" update -qq >&2
        (cd "$src" && apt-get "${apt_options[@]}" source --download-only -qq "qt6-base=$version" >&2)
        # Unpacking applies Debian's patches, the security fixes among them.
        (cd "$src" && dpkg-source -x qt6-base_*.dsc tree >&2)
        touch "$src/unpacked"
    fi
    for patch_file in "$@"; do
        if patch -d "$src/tree" -p1 --forward --dry-run -s <"$patch_file" >/dev/null 2>&1; then
            patch -d "$src/tree" -p1 --forward -s <"$patch_file" >&2
        fi
    done
    flock -u 8
}

# Configures Qt for NAME (as the messages call the target) with the given CMake options after
# the generator, builds and installs it into the prefix, and marks the folder complete.
qt_build() {
    local name=$1 build start configured end
    shift
    build=$home/build
    mkdir -p "$build"
    say "configuring Qt $upstream for $name in $build"
    start=$(date +%s)
    (cd "$build" && "$src/tree/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja "$@" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_PROJECT_INCLUDE="$qt_unity") >"$home/configure.log" 2>&1 || {
        tail -n 40 "$home/configure.log" >&2
        say "configure failed; log in $home/configure.log"
        exit 1
    }
    configured=$(date +%s)
    say "building Qt with $jobs jobs (log in $home/build.log)"
    (cd "$build" && cmake --build . --parallel "$jobs" && cmake --install .) >"$home/build.log" 2>&1 || {
        tail -n 40 "$home/build.log" >&2
        say "build failed; log in $home/build.log"
        exit 1
    }
    end=$(date +%s)
    rm -rf "$build"
    printf 'Qt %s for %s built in %d s (configure %d s) with %s jobs\n' "$version" "$name" \
        $((end - start)) $((configured - start)) "$jobs" >"$home/complete"
    say "$(cat "$home/complete")"
    echo "$prefix"
}
