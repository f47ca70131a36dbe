#!/bin/sh
# Runs a command against a virtual X server of its own. The server picks a free display
# number itself (-displayfd), so several of these can start at once without colliding;
# -noreset keeps it from refusing connections while it resets after its last client left.
# ORV_XVFB_SCREEN sets the screen (1024x768x24 unless given).
set -eu
dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT INT TERM
Xvfb -displayfd 3 -screen 0 "${ORV_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
# A loaded machine may take its time; a minute is only the limit for a server that never
# comes up, and one that has ended is not waited for.
for _ in $(seq 1 1200); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$dir/display" ]; then
    echo "virtual X server did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=":$(cat "$dir/display")" "$@"
