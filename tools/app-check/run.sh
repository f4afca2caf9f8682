#!/usr/bin/env bash
# run.sh native|wine CHECK [ARGS...]: the app checks on an X display of their own: natively on
# a private Xvfb, or as the Windows build in a Wine virtual desktop (its taskbar holds the
# tray's icon) large enough for the whole window.
set -uo pipefail
mode=$1 check=$2
shift 2
top=$(cd "$(dirname "$0")/../.." && pwd)
case $mode in
  native)
    source "$top/scripts/private-xvfb.sh"
    xvfb_pid=""
    trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
    start_private_xvfb 300 339 1280x1024x24 || { echo "app check failed: no free X display"; exit 1; }
    "$check" "$@"
    ;;
  wine)
    DESKTOP_SIZE=1280x1024 exec "$top/scripts/wine-desktop.sh" 300 339 "zelv-app-check-$$" "Z:$check" "$@"
    ;;
  *) echo "app check failed: unknown mode $mode"; exit 1 ;;
esac
