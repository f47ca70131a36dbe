#!/bin/sh
# Runs a Windows program under Wine in the prefix named by WINEPREFIX, on the virtual X
# server that wine_display.sh started in ORV_WINE_DISPLAY_DIR, or else on one of its own.
# "--prepare" only fills the prefix (Wine's first start).
set -eu
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix to use}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko installers: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
if command -v wine >/dev/null 2>&1; then
    wine=wine
elif [ -x /usr/lib/wine/wine64 ]; then
    wine=/usr/lib/wine/wine64
else
    echo "Wine is not installed" >&2
    exit 1
fi
here=$(dirname "$0")
if [ "${1:-}" = "--prepare" ]; then
    exec "$wine" wineboot --init
fi
if [ -n "${ORV_WINE_DISPLAY_DIR:-}" ] && [ -s "$ORV_WINE_DISPLAY_DIR/display" ]; then
    DISPLAY=":$(cat "$ORV_WINE_DISPLAY_DIR/display")" exec "$wine" "$@"
fi
exec "$here/../platform/with_xvfb.sh" "$wine" "$@"
