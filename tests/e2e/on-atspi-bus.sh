#!/bin/sh
# Runs a command with the accessibility bus of the session bus it is given (started by
# dbus-run-session), so that Qt's AT-SPI bridge becomes active in it: the accessibility tests
# that take the window's events through an update handler need that bridge.
set -u
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "the accessibility bus did not start" >&2
        kill "$launcher" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
"$@"
status=$?
kill "$launcher" 2>/dev/null
rm -rf "$XDG_RUNTIME_DIR"
exit "$status"
