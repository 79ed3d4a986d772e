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
qt_claim win64 "$compiler" "$here/mingw-w64.cmake"
# Qt remembers its toolchain file by path: keep the copy it is built with beside it.
cp "$here/mingw-w64.cmake" "$home/mingw-w64.cmake"

# No patch: the features the web build's patch is about are all built here.
# shellcheck disable=SC2119
qt_fetch_source

qt_build Windows -DCMAKE_TOOLCHAIN_FILE="$home/mingw-w64.cmake"
