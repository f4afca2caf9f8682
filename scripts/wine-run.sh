#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix (ctest's emulator).
# The prefix is made by scripts/wine-prefix.sh; the wine server should already run.
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$(cd "$here/.." && pwd)/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec /usr/lib/wine/wine64 "$@"
