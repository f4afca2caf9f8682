#!/usr/bin/env bash
# run.sh CHECK_EXE: runs an access check in a Wine virtual desktop on an X display of its own,
# so its windows are alone on the screen. Wine keeps a desktop's name while its server runs,
# also after the display went away: each run names its own.
top=$(cd "$(dirname "$0")/../.." && pwd)
exec "$top/scripts/wine-desktop.sh" 260 299 "zelv-$(basename "$1" .exe)-$$" "Z:$1"
