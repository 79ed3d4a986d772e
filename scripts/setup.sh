#!/usr/bin/env bash
# Installs the Debian packages Tarvelio needs, skipping those already present; uses sudo when
# not run as root. `setup.sh build` (the default) installs packages/build.txt; `setup.sh test`
# also every other list in packages/ (the Windows and web builds' among them: their checks are
# stages of the test command); `setup.sh windows` (or `web`) packages/build.txt and
# packages/windows.txt (or packages/web.txt). When another installation holds the package
# manager's lock, it waits for it (up to 15 minutes) instead of failing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

usage() {
    echo "Usage: bash scripts/setup.sh [build|test|windows|web]"
    echo "  build    the packages needed to build and run Tarvelio (the default)"
    echo "  test     those, and the packages the test command needs"
    echo "  windows  those of build, and the packages the Windows build needs"
    echo "  web      those of build, and the packages the web build needs"
}

if [ $# -gt 1 ]; then
    usage >&2
    exit 2
fi
what=${1:-build}
case "$what" in
    build | test | windows | web) ;;
    -h | --help)
        usage
        exit 0
        ;;
    *)
        echo "setup.sh: unknown argument '$what'" >&2
        usage >&2
        exit 2
        ;;
esac

lists=("$here/packages/build.txt")
if [ "$what" = windows ] || [ "$what" = web ]; then
    lists+=("$here/packages/$what.txt")
elif [ "$what" = test ]; then
    for f in "$here"/packages/*.txt; do
        [ "$f" = "$here/packages/build.txt" ] || lists+=("$f")
    done
fi

missing=()
while read -r p; do
    [ -n "$p" ] || continue
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sort -u)

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "setup.sh: these packages are missing: ${missing[*]}" >&2
        echo "Run this script as root (or install sudo) to install them." >&2
        exit 1
    fi
    sudo=(sudo)
fi

# Seconds to wait for the package manager's lock held by another installation.
lock_wait=900
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait")

# apt-get waits for the dpkg lock by itself; the lock of the package lists is not covered by
# that option, so a refresh that finds it taken is tried again until the same time is up.
update() {
    local deadline=$((SECONDS + lock_wait)) out
    while :; do
        if out=$("${apt[@]}" update -qq 2>&1); then
            [ -z "$out" ] || echo "$out"
            return 0
        fi
        if ! grep -q 'Could not get lock' <<<"$out" || [ $SECONDS -ge $deadline ]; then
            echo "$out" >&2
            return 1
        fi
        echo "Waiting for another installation to finish…"
        sleep 5
    done
}

echo "Installing: ${missing[*]}"
update
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
