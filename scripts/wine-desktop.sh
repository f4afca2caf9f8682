#!/usr/bin/env bash
# wine-desktop.sh FIRST LAST DESKTOP PROGRAM [ARGS...]: runs a Windows program in a Wine virtual
# desktop of that name on an X display of its own, the first free number from FIRST to LAST,
# so no other test's window covers it. The desktop passes no exit code on.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
first=$1 last=$2 desktop=$3
shift 3
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
for n in $(seq "$first" "$last"); do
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
  echo "$desktop failed: no free X display"
  exit 1
fi
"$top/scripts/wine-run.sh" explorer "/desktop=$desktop,1024x768" "$@"
