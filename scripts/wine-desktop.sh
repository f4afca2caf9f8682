#!/usr/bin/env bash
# wine-desktop.sh FIRST LAST DESKTOP PROGRAM [ARGS...]: runs a Windows program in a Wine virtual
# desktop of that name on an X display of its own, the first free number from FIRST to LAST,
# so no other test's window covers it. The desktop passes no exit code on. DESKTOP_SIZE
# (default 1024x768) sizes the desktop and the display.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
first=$1 last=$2 desktop=$3
shift 3
source "$top/scripts/private-xvfb.sh"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
size=${DESKTOP_SIZE:-1024x768}
if ! start_private_xvfb "$first" "$last" "${size}x24"; then
  echo "$desktop failed: no free X display"
  exit 1
fi
"$top/scripts/wine-run.sh" explorer "/desktop=$desktop,$size" "$@"
