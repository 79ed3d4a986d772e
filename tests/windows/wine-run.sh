#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest (CMAKE_CROSSCOMPILING_EMULATOR) and the Windows
# tests: wine-run.sh <program.exe> [arguments...]. WINEPREFIX names the prefix, created on
# first use (several runs may race for it: one creates it, the others wait).
#
# Wine does not hand QT_* variables to Windows programs; each is passed as WINEQT_*, which
# Wine hands over without the WINE. Qt writes its messages and Qt Test its results to the
# Windows debug log unless told to use the standard error.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko to install into the prefix: Qt programs use neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEQT_FORCE_STDERR_LOGGING=1
for name in $(compgen -e); do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            wineboot --init >/dev/null 2>&1
            wineserver --wait
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
