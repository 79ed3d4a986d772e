#!/usr/bin/env bash
# Takes the README's picture of the main window: builds if needed, starts Tarvelio on a private
# X server (no desktop needed), lays 2026 out in base 8 and writes docs/tarvelio.png (or the
# file given as $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$root/docs/tarvelio.png}

"$root/scripts/setup.sh" test
"$root/scripts/build.sh"

tmp=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$tmp"
unset WAYLAND_DISPLAY

(cd "$root/resources" && exec "$build/app/tarvelio") </dev/null >"$tmp/tarvelio.out" 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarvelio' | head -n1) || {
    echo "no Tarvelio window appeared" >&2
    cat "$tmp/tarvelio.out" >&2
    exit 1
}
xdotool windowfocus --sync "$window"
# A scene worth showing: base 8 (Alt+B), then 2026 laid out on the abacus (Alt+C).
for step in "alt+b 8" "alt+c 2026"; do
    xdotool key --clearmodifiers "${step%% *}"
    sleep 1
    xdotool type --delay 50 "${step#* }"
    xdotool key Return
    sleep 1
    xdotool windowfocus --sync "$window"
done
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$window" "png:$out"
echo "$out: $(identify -format '%wx%h' "$out")"
