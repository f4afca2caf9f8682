#!/usr/bin/env bash
# run.sh CHECK_EXE: runs the access check in a Wine virtual desktop on an X display of its own,
# so its window is alone on the screen.
top=$(cd "$(dirname "$0")/../.." && pwd)
exec "$top/scripts/wine-desktop.sh" 260 299 zelv-access-check "Z:$1"
