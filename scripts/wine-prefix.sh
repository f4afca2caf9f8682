#!/usr/bin/env bash
# Makes the project's Wine prefix once (about 6 s), and starts or stops its wine server.
#   wine-prefix.sh start | stop
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$top/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
server=/usr/lib/wine/wineserver64
[ -x "$server" ] || server=/usr/lib/wine/wineserver
case "${1:-start}" in
  start)
    if [ ! -f "$WINEPREFIX/.zelv-ready" ]; then
      rm -rf "$WINEPREFIX"
      mkdir -p "$WINEPREFIX"
      /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1 || true
      "$server" -w
      # Closing a window under Xvfb without a window manager waits 2 s unless windows are unmanaged.
      /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
      "$server" -w
      touch "$WINEPREFIX/.zelv-ready"
    fi
    # Detached from our output: ctest waits for every holder of a test's pipes to close.
    # A server that already runs (another build's tests) refuses a second one: that is fine.
    "$server" -p </dev/null >/dev/null 2>&1 || true
    # Start Wine's own services now, so they are not children of the first test.
    /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 || true
    ;;
  stop)
    "$server" -k 2>/dev/null || true
    ;;
esac
