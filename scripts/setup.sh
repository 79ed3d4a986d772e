#!/usr/bin/env bash
# Installs the Debian packages Tarvelio needs to build, run and test, skipping those already
# present. Uses sudo when not run as root. Usage: scripts/setup.sh [build|test]
set -euo pipefail

what=${1:-build}

build_packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools fonts-dejavu-core fonts-dejavu-extra
                xdg-utils)
test_packages=(xvfb xauth xdotool x11-utils imagemagick python3 python3-pyatspi at-spi2-core
               dbus dbus-x11 clang libclang-rt-14-dev desktop-file-utils appstream)

packages=("${build_packages[@]}")
if [ "$what" = test ]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
