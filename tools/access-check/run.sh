#!/usr/bin/env bash
# run.sh CHECK_EXE [ARGS...]: runs the access check in a Wine virtual desktop on an X display
# of its own, so its window is alone on the screen.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
for n in $(seq 260 299); do
  if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  # Another run may have taken the number at the same moment: then ours has ended.
  if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    export DISPLAY=":$n"
    break
  fi
  xvfb_pid=""
done
if [ -z "$xvfb_pid" ]; then
  echo "access check failed: no free X display"
  exit 1
fi
check=$1
shift
"$top/scripts/wine-run.sh" explorer "/desktop=zelv-access-check,1024x768" "Z:$check" "$@"
