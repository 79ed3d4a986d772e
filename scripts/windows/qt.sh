#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source and keeps it in a
# cache folder outside the repository (../qt-source.sh): the folder's name carries a hash of the
# configure options, the toolchain file and the compiler version, so changing any of them builds
# a new Qt, and an unchanged one is reused by every later run on the machine.
#
# Prints the Qt prefix on its last line of output (stdout); progress goes to stderr.
# TARVELIO_CACHE overrides the cache folder, TARVELIO_JOBS the number of parallel jobs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/qt-source.sh
. "$here/../qt-source.sh" windows/qt.sh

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
    # line edit, a scroll area, a context menu and message boxes. The widgets, formats and
    # features it never uses are the web build's (../web/qt.sh), for a shorter build and a
    # smaller program; both Qts come from the same patched source. Unlike the page, the window
    # scrolls on a screen smaller than it: the slider stays, which the scroll bar needs.
    -no-feature-style-windowsvista -no-feature-style-stylesheet -no-feature-itemviews
    -no-feature-treewidget -no-feature-listwidget -no-feature-tablewidget
    -no-feature-commandlinkbutton -no-feature-datetimeedit -no-feature-stackedwidget
    -no-feature-textbrowser -no-feature-splashscreen -no-feature-splitter
    -no-feature-lcdnumber -no-feature-radiobutton -no-feature-spinbox -no-feature-tabbar
    -no-feature-tabwidget -no-feature-combobox -no-feature-fontcombobox -no-feature-toolbar
    -no-feature-toolbox -no-feature-groupbox -no-feature-mainwindow -no-feature-dockwidget
    -no-feature-mdiarea -no-feature-statusbar -no-feature-menubar -no-feature-progressbar
    -no-feature-dial -no-feature-scroller -no-feature-graphicsview
    -no-feature-graphicseffect -no-feature-textedit -no-feature-syntaxhighlighter
    -no-feature-rubberband -no-feature-sizegrip -no-feature-calendarwidget
    -no-feature-keysequenceedit -no-feature-colordialog -no-feature-filedialog
    -no-feature-fontdialog -no-feature-progressdialog -no-feature-inputdialog
    -no-feature-errormessage -no-feature-wizard -no-feature-listview -no-feature-tableview
    -no-feature-treeview -no-feature-datawidgetmapper -no-feature-columnview
    -no-feature-completer -no-feature-fscompleter -no-feature-undoview
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-movie -no-feature-gif -no-feature-ico
    -no-feature-systemtrayicon -no-feature-undocommand -no-feature-undostack
    -no-feature-undogroup -no-feature-sessionmanager -no-feature-tuiotouch
    -no-feature-imageformat_ppm -no-feature-imageformat_xbm -no-feature-standarditemmodel
    -no-feature-filesystemmodel -no-feature-sharedmemory -no-feature-systemsemaphore
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar -no-feature-hijricalendar
    -no-feature-sortfilterproxymodel -no-feature-identityproxymodel
    -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
    -no-feature-stringlistmodel -no-feature-filesystemwatcher
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | sed -n 1p)
patches=("$here/../qt-without-unused-widgets.patch" "$here/../qt-without-font-subsetting.patch")
qt_claim win64 "$compiler" "$here/mingw-w64.cmake" "${patches[@]}"
# Qt remembers its toolchain file by path: keep the copy it is built with beside it.
cp "$here/mingw-w64.cmake" "$home/mingw-w64.cmake"

# The patches: Qt 6.4 does not build with some of the features above left out, and builds
# HarfBuzz's font subsetting, which nothing calls (../web/qt.sh says more).
qt_fetch_source "${patches[@]}"

qt_build Windows -DCMAKE_TOOLCHAIN_FILE="$home/mingw-w64.cmake"
