#!/usr/bin/env bash
# Installs the Debian packages Tarvelio needs, skipping those already present; uses sudo when
# not run as root. `setup.sh build` installs packages/build.txt; `setup.sh test` also every
# other list in packages/; `setup.sh windows` packages/build.txt and packages/windows.txt.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
what=${1:-build}

lists=("$here/packages/build.txt")
if [ "$what" = windows ]; then
    lists+=("$here/packages/windows.txt")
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
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Other package installations may hold the lock for a while: wait for them.
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
