#!/usr/bin/env bash
# Takes the README's pictures of the main window: builds if needed, starts Tarvelio on a private
# X server (no desktop needed), lays 2026 out in base 8 and writes docs/tarvelio.png (or the
# file given as $1).
#   ZOOM=200 bash scripts/screenshot.sh        the window zoomed with Ctrl+plus to 200 % (any
#                                              step from 100 to 300), docs/tarvelio-200.png
#   FULLSCREEN=1 bash scripts/screenshot.sh    full screen (F11) on a 1920 x 1080 screen with a
#                                              window manager, docs/tarvelio-fullscreen.png
#   BUILDNUMBER=1 bash scripts/screenshot.sh   a pupil building a number: base 2 at level 4,
#                                              "Construire un nombre" (Alt+N) and two beads placed
#                                              by clicks, docs/tarvelio-build.png
#   SERIES=1 bash scripts/screenshot.sh        the score window of a series of five exercises,
#                                              both kinds in turn, in base 2 at level 3,
#                                              docs/tarvelio-series.png
# The program keeps its zoom in settings of its own, so the user's settings are left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
zoom=${ZOOM:-100}
fullscreen=${FULLSCREEN:-0}
buildnumber=${BUILDNUMBER:-0}
series=${SERIES:-0}
steps=(100 125 150 175 200 250 300)
presses=
for i in "${!steps[@]}"; do
    [ "${steps[$i]}" = "$zoom" ] && presses=$i
done
if [ -z "$presses" ] || { [ "$fullscreen" != 0 ] && [ "$fullscreen" != 1 ]; }; then
    echo "usage: [ZOOM=100|125|150|175|200|250|300] [FULLSCREEN=0|1] $0 [picture.png]" >&2
    exit 2
fi
if [ "$series" = 1 ]; then
    default=$root/docs/tarvelio-series.png
    screen=1024x768
elif [ "$buildnumber" = 1 ]; then
    default=$root/docs/tarvelio-build.png
    screen=1024x768
elif [ "$fullscreen" = 1 ]; then
    default=$root/docs/tarvelio-fullscreen.png
    screen=1920x1080
elif [ "$zoom" != 100 ]; then
    default=$root/docs/tarvelio-$zoom.png
    screen=1920x1080
else
    default=$root/docs/tarvelio.png
    screen=1024x768
fi
out=${1:-$default}

"$root/scripts/setup.sh" test
"$root/scripts/build.sh"

tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$tmp/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$tmp"
export XDG_CONFIG_HOME="$tmp/config"
unset WAYLAND_DISPLAY

# Full screen is the window manager's to grant.
if [ "$fullscreen" = 1 ]; then
    openbox --sm-disable </dev/null >"$tmp/openbox.out" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

# The level the teacher keeps for the class: 4 columns, numbers from 1 to 15 in base 2.
if [ "$buildnumber" = 1 ]; then
    mkdir -p "$XDG_CONFIG_HOME/Tarvelio"
    printf '[General]\nlevel=4\n' >"$XDG_CONFIG_HOME/Tarvelio/Tarvelio.conf"
elif [ "$series" = 1 ]; then
    mkdir -p "$XDG_CONFIG_HOME/Tarvelio"
    printf '[General]\nlevel=3\n' >"$XDG_CONFIG_HOME/Tarvelio/Tarvelio.conf"
fi

(cd "$root/resources" && exec "$build/app/tarvelio") </dev/null >"$tmp/tarvelio.out" 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarvelio' | head -n1) || {
    echo "no Tarvelio window appeared" >&2
    cat "$tmp/tarvelio.out" >&2
    exit 1
}
xdotool windowfocus --sync "$window"
# A scene worth showing: base 8 (Alt+B), then 2026 laid out on the abacus (Alt+C); or base 2
# for building a number.
scene=("alt+b 8" "alt+c 2026")
{ [ "$buildnumber" = 1 ] || [ "$series" = 1 ]; } && scene=("alt+b 2")
for step in "${scene[@]}"; do
    xdotool key --clearmodifiers "${step%% *}"
    sleep 1
    xdotool type --delay 50 "${step#* }"
    xdotool key Return
    sleep 1
    xdotool windowfocus --sync "$window"
done

# The exercise asked for (Alt+N), then a bead placed by a click in the eights' and the twos'
# columns (designed place of position p, row 4: 296 - 40p, 136, 25 x 25).
if [ "$buildnumber" = 1 ]; then
    xdotool key --clearmodifiers alt+n
    sleep 0.5
    for p in 3 1; do
        xdotool mousemove --window "$window" $((296 - 40 * p + 12)) $((136 + 12)) click 1
        sleep 0.3
    done
    xdotool mousemove --window "$window" $((296 - 40 * 2 + 12)) $((136 + 12))
fi

# A series of five (Alt+S, "Les deux" and "5" by their letters, Enter): each number read is
# answered 101, each number to build gets the units' and the twos' beads by clicks; Enter judges,
# Enter again gives the next, and after the fifth the score window opens.
if [ "$series" = 1 ]; then
    xdotool key --clearmodifiers alt+s
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name 'rie d.exercices$' | head -n1)
    xdotool windowfocus --sync "$dialog"
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key --clearmodifiers alt+5
    sleep 0.3
    xdotool key Return
    sleep 1
    xdotool windowfocus --sync "$window"
    for kind in read build read build read; do
        if [ "$kind" = read ]; then
            xdotool type --delay 50 101
        else
            for p in 0 1; do
                xdotool mousemove --window "$window" $((296 - 40 * p + 12)) $((248 + 12)) click 1
                sleep 0.3
            done
        fi
        xdotool key Return
        sleep 0.5
        xdotool key Return
        sleep 0.5
    done
    score=$(timeout 30 xdotool search --sync --onlyvisible --name 'rie termin' | head -n1)
    sleep 1
    import -window "$score" "png:$out"
    echo "$out: $(identify -format '%wx%h' "$out")"
    exit 0
fi

# The zoom as a teacher sets it: Ctrl+plus once a step, or F11.
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
if [ "$fullscreen" = 1 ]; then
    wanted=$screen
    xdotool key --clearmodifiers F11
else
    wanted=$(((585 * zoom + 50) / 100))x$(((446 * zoom + 50) / 100))
    for _ in $(seq "$presses"); do
        xdotool key --clearmodifiers ctrl+plus
        sleep 0.3
    done
fi
for _ in $(seq 100); do
    [ "$(size)" = "$wanted" ] && break
    sleep 0.1
done
[ "$(size)" = "$wanted" ] || { echo "the window is $(size), not $wanted" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$out")"
if [ "$fullscreen" = 1 ]; then
    import -window root "png:$out"
else
    import -window "$window" "png:$out"
fi
echo "$out: $(identify -format '%wx%h' "$out")"
