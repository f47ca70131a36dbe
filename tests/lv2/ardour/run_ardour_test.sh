#!/bin/sh
# Ardour 7, headless (ardour7-lua with the None backend, ardour7-export), with each LV2
# build: it loads the plug-in, renders noise through it to a file (finite and not silent),
# saves the session, and on reopening restores the plug-in's state: the bank Ardour saves
# again equals the bank it saved first (a slot loaded inside the plug-in is not undone by
# the control values Ardour keeps). Each step has two minutes at most.
#   usage: run_ardour_test.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LV2_PATH="$build/lv2"
failed=0

# The bank property of the newest plug-in state Ardour wrote into the session.
latest_bank() {
    state=$(ls -td "$1"/plugins/*/state*/ | head -n 1)
    sed -n '/urn:orv:state:bank/,/"""/p' "$state/state.ttl"
}

# ardour7-export 7.3 now and then hangs or aborts in its own teardown, with or without our
# plug-ins (seen with a session holding only Ardour's noise generator): up to three tries.
export_session() {
    for attempt in 1 2 3; do
        timeout 60 ardour7-export -b float -o "$2" "$1" orv >>"$3" 2>&1 && return 0
        echo "(export try $attempt failed)" >>"$3"
    done
    return 1
}

# Finite, not silent: the peak of a float WAV file, or an error.
peak() {
    python3 - "$1" <<'PY'
import math, struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.index(b'data')
size = struct.unpack('<I', data[at + 4:at + 8])[0]
samples = struct.unpack('<%df' % (size // 4), data[at + 8:at + 8 + size])
if not samples or any(not math.isfinite(s) for s in samples): sys.exit('not finite')
print(max(abs(s) for s in samples))
PY
}

for entry in HelicorStereo:2 Helicor:1 StratelStereo:2 Stratel:1 ScatraStereo:2 Scatra:1 KamoraStereo:2 Kamora:1; do
    name=${entry%%:*}
    session="$work/$name"
    log="$work/$name.log"
    result="ok"
    if ! ORV_MODE=create ORV_SESSION_DIR="$session" ORV_URI="urn:orv:$name" ORV_INPUTS=${entry##*:} \
            timeout 120 ardour7-lua "$here/session.lua" >"$log" 2>&1 || ! grep -q '^ok$' "$log"; then
        result="session not created"
    else
        # The export covers the session range: two seconds from the start.
        sed -i 's|<Locations/>|<Locations><Location id="990001" name="session" start="a0" end="a564480000" flags="IsSessionRange" locked="0" timestamp="0" cue="0"/></Locations>|' "$session/orv.ardour"
        first=$(latest_bank "$session")
        if ! export_session "$session" "$work/$name.wav" "$log"; then
            result="export failed"
        elif ! level=$(peak "$work/$name.wav") || [ "$level" = "0.0" ]; then
            result="rendered nothing ($level)"
        elif ! ORV_MODE=reopen ORV_SESSION_DIR="$session" timeout 120 ardour7-lua "$here/session.lua" >>"$log" 2>&1 ||
                ! grep -q '^reloaded: ' "$log" || [ "$(grep -c '^ok$' "$log")" -ne 2 ]; then
            result="reopening failed"
        elif [ -z "$first" ] || [ "$(latest_bank "$session")" != "$first" ]; then
            result="state not restored"
        fi
    fi
    retries=$(grep -c '^(export try' "$log")
    note=""
    [ "$retries" -gt 0 ] && note=", export retried $retries time(s)"
    echo "$name: $result${level:+, peak $level}$note"
    if [ "$result" != "ok" ]; then
        failed=1
        sed 's/^/    /' "$log" | grep -v '^    $' | tail -n 15
    fi
    level=""
done
exit $failed
