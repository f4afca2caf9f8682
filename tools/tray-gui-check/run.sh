#!/usr/bin/env bash
# run.sh CHECK_EXE TRAY_EXE OUT_DIR: runs the tray check in a Wine virtual desktop (its taskbar
# has a notification area) on an X display of its own.
top=$(cd "$(dirname "$0")/../.." && pwd)
exec "$top/scripts/wine-desktop.sh" 140 199 zelv-tray-check "Z:$1" "Z:$2" "Z:$3"
