#!/bin/sh
# Runs a Windows program under Wine in the prefix named by WINEPREFIX, on the virtual X
# server that wine_display.sh started in ORV_WINE_DISPLAY_DIR, or else on one of its own.
# "--prepare" only fills the prefix (Wine's first start); "--prepare DPI" also sets the
# screen's density (Wine's LogPixels).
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
    "$wine" wineboot --init
    # Windows not framed by a window manager (the virtual server has none): Wine would
    # otherwise wait for one at every window it hides.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
    if [ -n "${2:-}" ]; then
        "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null
    fi
    # The next program starts a fresh server, whose desktop uses that program's display.
    if command -v wineserver >/dev/null 2>&1; then wineserver -w; else /usr/lib/wine/wineserver64 -w; fi
    exit 0
fi
if [ -n "${ORV_WINE_DISPLAY_DIR:-}" ] && [ -s "$ORV_WINE_DISPLAY_DIR/display" ]; then
    DISPLAY=":$(cat "$ORV_WINE_DISPLAY_DIR/display")" exec "$wine" "$@"
fi
exec "$here/../platform/with_xvfb.sh" "$wine" "$@"
