#!/usr/bin/env bash
# run.sh CHECK_EXE TRAY_EXE OUT_DIR: runs the tray check in a Wine virtual desktop on an X
# display of its own, so no other test's window covers what it takes screenshots of.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-xvfb.sh"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
if ! start_private_xvfb 140 199 1024x768x24; then
  echo "tray check failed: no free X display"
  exit 1
fi
# The virtual desktop has a taskbar with a notification area.
"$top/scripts/wine-run.sh" explorer "/desktop=zelv-tray-check,1024x768" "Z:$1" "Z:$2" "Z:$3"
