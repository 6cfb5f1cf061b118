#!/bin/sh
# Runs the given command as a client of a headless weston compositor of its own (a fresh
# runtime folder and socket), then stops the compositor. Exits 77, which the test entry counts
# as skipped, when weston is missing or cannot start.
# Usage: tests/in_weston.sh COMMAND [ARGS...]
command -v weston >/dev/null 2>&1 || { echo "weston is not installed"; exit 77; }
runtime=$(mktemp -d "${TMPDIR:-/tmp}/quenlark-weston.XXXXXX") || exit 77
chmod 700 "$runtime"
socket=quenlark-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --idle-time=0 \
    --no-config >"$runtime/weston.log" 2>&1 &
weston=$!
tries=0
while [ ! -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 $weston 2>/dev/null; then
        echo "weston did not start:"; cat "$runtime/weston.log"
        kill $weston 2>/dev/null; wait $weston 2>/dev/null; rm -rf "$runtime"
        exit 77
    fi
    sleep 0.1
done
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
status=$?
kill $weston 2>/dev/null
wait $weston 2>/dev/null
rm -rf "$runtime"
exit $status
