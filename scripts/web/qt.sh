#!/usr/bin/env bash
# Builds a static Qt for WebAssembly from Debian's own qt6-base source with Debian's emscripten,
# and keeps it in a cache folder outside the repository (../qt-source.sh): the folder's name
# carries a hash of the configure options and the compiler's version, so changing either builds
# a new Qt, and an unchanged one is reused by every later run on the machine.
#
# Prints the Qt prefix on its last line of output (stdout); progress goes to stderr.
# TARVELIO_CACHE overrides the cache folder, TARVELIO_JOBS the number of parallel jobs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Debian's emscripten runs its tools with the first python3 on PATH: Debian's own, which starts
# several times faster than a version manager's shim would (every compile goes through it).
export PATH=/usr/bin:$PATH
# shellcheck source=scripts/qt-source.sh
. "$here/../qt-source.sh" web/qt.sh

# Only what the program needs: Widgets with the controls it shows, drawn through WebGL (Qt's
# browser platform cannot do without it). No Asyncify: the program opens its dialogs with open()
# and never runs a nested event loop, so the page is smaller and starts sooner. No threads, so
# the page needs no cross-origin isolation from its server.
options=(
    -xplatform wasm-emscripten -static -release -optimize-size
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
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-movie -no-feature-systemtrayicon -no-feature-undocommand -no-feature-undostack
    -no-feature-undogroup -no-feature-sessionmanager -no-feature-tuiotouch
    -no-feature-tabletevent -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-standarditemmodel -no-feature-filesystemmodel -no-feature-sharedmemory
    -no-feature-systemsemaphore -no-feature-jalalicalendar -no-feature-islamiccivilcalendar
    -no-feature-hijricalendar -no-feature-sortfilterproxymodel -no-feature-identityproxymodel
    -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
    -no-feature-stringlistmodel -no-feature-filesystemwatcher
)
# The first line of the version banner; sed reads it all (head could close the pipe on emcc while
# it still writes, failing this script silently under pipefail), and emcc's errors stay shown.
compiler=$(emcc --version | sed -n 1p)
patches=("$here/../qt-without-unused-widgets.patch" "$here/../qt-without-font-subsetting.patch")
qt_claim wasm "$compiler" "${patches[@]}" "$here/compile.py"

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

# Qt 6.4 does not build with some of the features above left out: a file defines the tool
# bar's and the menu bar's functions whatever the configuration, and three files miss an
# include that another feature's header used to bring. The first patch guards and adds them
# (a no-op for a Qt that has every feature). The second leaves out HarfBuzz's font subsetting,
# which nothing in Qt calls: seven of its largest files. Both are applied once to the shared
# tree, from which the Windows Qt, trimmed alike, is built too.
qt_fetch_source "${patches[@]}"

# Each file is compiled with the clang command emcc would run, without emcc's start (compile.py).
qt_build WebAssembly \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_C_COMPILER_LAUNCHER="$here/compile.py" -DCMAKE_CXX_COMPILER_LAUNCHER="$here/compile.py"
