#!/usr/bin/env bash
# Builds a static Qt for WebAssembly from Debian's own qt6-base source (the version of the
# host's Qt, with Debian's patches applied) with Debian's emscripten, and keeps it in a cache
# folder outside the repository. The folder's name carries the Qt version and a hash of the
# configure options and the compiler's version, so changing any of them builds a new Qt, and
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
say() { echo "web/qt.sh: $*" >&2; }
# Debian's emscripten runs its tools with the first python3 on PATH: Debian's own, which starts
# several times faster than a version manager's shim would (every compile goes through it).
export PATH=/usr/bin:$PATH

# The source is the one the host's tools (moc, rcc, uic) come from: they must match.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream%%-*}

# Only what the program needs: Widgets with the controls it shows, drawn through WebGL (Qt's
# browser platform cannot do without it). Asyncify lets the dialogs' exec() return; no
# threads, so the page needs no cross-origin isolation from its server.
options=(
    -xplatform wasm-emscripten -static -release -optimize-size
    -device-option QT_EMSCRIPTEN_ASYNCIFY=1
    -qt-host-path /usr -nomake tests -nomake examples
    -no-dbus -no-icu -no-glib -no-libjpeg -no-zstd -no-gif -no-ico
    -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz -qt-doubleconversion -qt-libmd4c
    -no-feature-thread -no-feature-network -no-feature-sql -no-feature-xml
    -no-feature-concurrent -no-feature-printsupport -no-feature-vulkan -no-feature-testlib
    # Widgets, formats and features the program never uses: a shorter build, a smaller page.
    -no-feature-style-stylesheet -no-feature-itemviews -no-feature-treewidget
    -no-feature-listwidget -no-feature-tablewidget -no-feature-commandlinkbutton
    -no-feature-datetimeedit -no-feature-stackedwidget -no-feature-textbrowser
    -no-feature-splashscreen -no-feature-splitter -no-feature-lcdnumber -no-feature-radiobutton
    -no-feature-spinbox -no-feature-tabbar -no-feature-tabwidget -no-feature-combobox
    -no-feature-fontcombobox -no-feature-toolbar -no-feature-toolbox -no-feature-groupbox
    -no-feature-mainwindow -no-feature-dockwidget -no-feature-mdiarea -no-feature-statusbar
    -no-feature-menubar -no-feature-progressbar -no-feature-slider -no-feature-dial
    -no-feature-scroller -no-feature-graphicsview -no-feature-graphicseffect
    -no-feature-textedit -no-feature-syntaxhighlighter -no-feature-rubberband
    -no-feature-sizegrip -no-feature-calendarwidget -no-feature-keysequenceedit
    -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
    -no-feature-progressdialog -no-feature-inputdialog -no-feature-errormessage
    -no-feature-wizard -no-feature-listview -no-feature-tableview -no-feature-treeview
    -no-feature-datawidgetmapper -no-feature-columnview -no-feature-completer
    -no-feature-fscompleter -no-feature-undoview -no-feature-textodfwriter
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-pdf
    -no-feature-movie -no-feature-systemtrayicon -no-feature-undocommand -no-feature-undostack
    -no-feature-undogroup -no-feature-sessionmanager -no-feature-tuiotouch
    -no-feature-tabletevent -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-standarditemmodel -no-feature-filesystemmodel -no-feature-sharedmemory
    -no-feature-systemsemaphore -no-feature-jalalicalendar -no-feature-islamiccivilcalendar
    -no-feature-hijricalendar -no-feature-sortfilterproxymodel -no-feature-identityproxymodel
    -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
    -no-feature-stringlistmodel -no-feature-filesystemwatcher
)
compiler=$(emcc --version 2>/dev/null | head -n1)
key=$( (printf '%s\n' "$version" "$compiler" "${options[@]}") | sha256sum | cut -c1-12)
home=$cache/qt-$upstream-wasm-$key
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

# Qt's configure wants an emsdk folder ($EMSDK): a stand-in that points at Debian's
# emscripten, whose system libraries come prebuilt with it.
emsdk=$home/emsdk
mkdir -p "$emsdk/emscripten"
echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$emsdk/.emscripten"
ln -s /usr/bin/emcc /usr/bin/em++ "$emsdk/emscripten/"
for f in emranlib.py emscripten-version.txt cmake; do
    ln -s "/usr/share/emscripten/$f" "$emsdk/emscripten/$f"
done
export EMSDK=$emsdk
# Debian's emscripten runs on Debian's node modules (acorn), which another node does not find.
export NODE_PATH=/usr/share/nodejs

# The source, unpacked once per version and shared by every build of this cache; its own lock,
# since a build of another Qt may want it at the same time.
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
# Qt 6.4 does not build with some of the features above left out: a file defines the tool
# bar's and the menu bar's functions whatever the configuration, and three files miss an
# include that another feature's header used to bring. The patch guards and adds them (a
# no-op for a Qt that has every feature, such as the Windows one built from the same tree);
# it is applied once to the shared tree.
patch_file=$here/qt-without-unused-widgets.patch
if patch -d "$src/tree" -p1 --forward --dry-run -s <"$patch_file" >/dev/null 2>&1; then
    patch -d "$src/tree" -p1 --forward -s <"$patch_file" >&2
fi
flock -u 8

build=$home/build
mkdir -p "$build"
say "configuring Qt $upstream for WebAssembly in $build"
start=$(date +%s)
(cd "$build" && "$src/tree/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$home/configure.log" 2>&1 || {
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
printf 'Qt %s for WebAssembly built in %d s (configure %d s) with %s jobs\n' "$version" \
    $((end - start)) $((configured - start)) "$jobs" >"$home/complete"
say "$(cat "$home/complete")"
echo "$prefix"
