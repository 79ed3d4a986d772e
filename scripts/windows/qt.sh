#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source (the version of the
# host's Qt, with Debian's patches applied) and keeps it in a cache folder outside the
# repository. The folder's name carries the Qt version and a hash of the configure options,
# the toolchain file and the compiler version, so changing any of them builds a new Qt, and
# an unchanged one is reused by every later run on the machine.
#
# Prints the Qt prefix on its last line of output (stdout); progress goes to stderr.
# TARVELIO_CACHE overrides the cache folder, TARVELIO_JOBS the number of parallel jobs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -n "${TARVELIO_CACHE:-}" ]; then
    cache=$TARVELIO_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    cache=/var/cache/tarvelio
else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvelio
fi
jobs=${TARVELIO_JOBS:-$(nproc)}
say() { echo "qt.sh: $*" >&2; }

# The source is the one the host's tools (moc, rcc, uic) come from: they must match.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream%%-*}

# Only what a Widgets program and its Qt Test programs need. DirectWrite 3 is off with
# Direct2D, or the static link misses its font database; text then goes through GDI.
options=(
    -xplatform win32-g++ -static -static-runtime -release -optimize-size
    -qt-host-path /usr -nomake tests -nomake examples
    -no-opengl -no-dbus -no-icu -no-glib -no-libjpeg
    -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz -qt-doubleconversion
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-vulkan -no-feature-tabletevent
    -no-feature-direct2d -no-feature-directwrite3
    # The program draws with Fusion and its own dialogs: labels, buttons, check boxes, one
    # line edit, a scroll area, a context menu and message boxes. What it never shows:
    -no-feature-style-windowsvista -no-feature-style-stylesheet
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber
    -no-feature-mdiarea -no-feature-dockwidget -no-feature-toolbox -no-feature-splashscreen
    -no-feature-syntaxhighlighter -no-feature-textbrowser -no-feature-fontcombobox
    -no-feature-keysequenceedit -no-feature-commandlinkbutton -no-feature-columnview
    -no-feature-datawidgetmapper -no-feature-undocommand -no-feature-listwidget
    -no-feature-treewidget -no-feature-tablewidget
    -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
    -no-feature-progressdialog -no-feature-inputdialog -no-feature-errormessage
    -no-feature-wizard
    # Formats and services it never reads, writes or offers.
    -no-feature-movie -no-feature-gif -no-feature-ico -no-feature-imageformat_ppm
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-pdf -no-feature-systemtrayicon -no-feature-sessionmanager
    -no-feature-sharedmemory -no-feature-systemsemaphore
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n1)
key=$( (printf '%s\n' "$version" "$compiler" "${options[@]}"; cat "$here/mingw-w64.cmake") |
    sha256sum | cut -c1-12)
home=$cache/qt-$upstream-win64-$key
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
# Qt remembers its toolchain file by path: keep the copy it is built with beside it.
cp "$here/mingw-w64.cmake" "$home/mingw-w64.cmake"

src=$cache/src/qt6-base_$version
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

build=$home/build
mkdir -p "$build"
say "configuring Qt $upstream for Windows in $build"
start=$(date +%s)
(cd "$build" && "$src/tree/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$home/mingw-w64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$home/configure.log" 2>&1 || {
    tail -n 40 "$home/configure.log" >&2
    say "configure failed; log in $home/configure.log"
    exit 1
}
say "building Qt with $jobs jobs (log in $home/build.log)"
(cd "$build" && cmake --build . --parallel "$jobs" && cmake --install .) >"$home/build.log" 2>&1 || {
    tail -n 40 "$home/build.log" >&2
    say "build failed; log in $home/build.log"
    exit 1
}
end=$(date +%s)
rm -rf "$build"
printf 'Qt %s for Windows built in %d s with %s jobs\n' "$version" $((end - start)) "$jobs" \
    >"$home/complete"
say "$(cat "$home/complete")"
echo "$prefix"
