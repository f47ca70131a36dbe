#!/bin/sh
# One virtual X server for all Wine programs of a test run. Wine ties its desktop to the
# display of the first program that a prefix's server sees; programs on displays of their
# own would stall once that first display is gone.
# Usage: wine_display.sh start|stop DIR   (DIR keeps the server's display number and pid)
set -eu
action=$1 dir=$2
mkdir -p "$dir"
case "$action" in
start)
    rm -f "$dir/display" "$dir/pid"
    # Detached, and without the caller's output streams, so the test runner does not wait for it.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$dir/display" >"$dir/log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    # A minute is only the limit for a server that never comes up (a loaded machine may
    # take a few seconds); one that has ended is not waited for.
    for _ in $(seq 1 1200); do
        [ -s "$dir/display" ] && exit 0
        kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
        sleep 0.05
    done
    echo "virtual X server did not start:" >&2
    cat "$dir/log" >&2
    exit 1
    ;;
stop)
    if [ -s "$dir/pid" ]; then
        kill "$(cat "$dir/pid")" 2>/dev/null || true
    fi
    rm -f "$dir/display" "$dir/pid"
    ;;
*)
    echo "usage: wine_display.sh start|stop DIR" >&2
    exit 2
    ;;
esac
