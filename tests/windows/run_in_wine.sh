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
# x86 programs (ORV_WINE_MACHINE=x86) need Wine's 32-bit loader. Where this machine cannot
# execute 32-bit programs (or ORV_WINE_EMULATE is set, to try that path anywhere),
# qemu-i386 runs it, told not to re-execute itself.
emulate=""
if [ "${ORV_WINE_MACHINE:-}" = "x86" ] &&
    { [ -n "${ORV_WINE_EMULATE:-}" ] || ! /usr/lib/wine/wine --version >/dev/null 2>&1; }; then
    if [ ! -e /usr/lib/wine/wine ] || ! command -v qemu-i386 >/dev/null 2>&1; then
        echo "x86 programs need Wine's 32-bit half and, where 32-bit programs cannot run, qemu-i386" >&2
        exit 1
    fi
    wine=/usr/lib/wine/wine64
    emulate="qemu-i386 /usr/lib/wine/wine"
    export WINELOADERNOEXEC=1
fi
if [ "${1:-}" = "--prepare" ]; then
    "$wine" wineboot --init
    if [ -n "$emulate" ]; then
        # Wine's own 32-bit set-up could not run: its 32-bit system libraries go in by copy.
        cp /usr/lib/i386-linux-gnu/wine/i386-windows/* "$WINEPREFIX/drive_c/windows/syswow64/"
    fi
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
[ -n "$emulate" ] && wine=$emulate
if [ -n "${ORV_WINE_DISPLAY_DIR:-}" ] && [ -s "$ORV_WINE_DISPLAY_DIR/display" ]; then
    DISPLAY=":$(cat "$ORV_WINE_DISPLAY_DIR/display")" exec $wine "$@"
fi
exec "$here/../platform/with_xvfb.sh" $wine "$@"
