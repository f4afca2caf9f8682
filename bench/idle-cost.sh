#!/usr/bin/env bash
# What the window costs at rest: window-check (a page of every kit element that asks for a
# frame every 250 ms, as the window program does at rest) left alone for SECONDS (default
# 10), natively and as the Windows build under Wine, next to the smallest idle GLFW window and
# the smallest idle Win32 window under Wine. For each: CPU time used over the interval (user
# and system), its share of one core, the frames drawn and the resident memory at the end;
# under Wine also the wine server's CPU time over the same interval.
#   bash bench/idle-cost.sh [SECONDS]
# Builds what is missing (linux-release, and windows); not part of the test run.
set -euo pipefail
seconds=${1:-10}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source scripts/private-xvfb.sh

build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${ZELV_JOBS:-6}" --target "$@" >/dev/null
}
build linux-release window-check idle-window x-driver
build windows window-check idle-window
native=build/linux-release/bin
windows=build/windows/bin
driver=$native/x-driver

xvfb_pid="" pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  bash scripts/wine-prefix.sh stop
}
trap cleanup EXIT
start_private_xvfb 200 259 1280x1024x24 || { echo "no free X display" >&2; exit 1; }
bash scripts/wine-prefix.sh start

server_pid() { pgrep -f -n '^/usr/lib/wine/wineserver' || true; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
tick=$(getconf CLK_TCK)

# measure LABEL TITLE COMMAND...: starts the program, waits for its window and one more
# second for start-up to settle, then measures SECONDS of rest and closes the window.
measure() {
  local label=$1 title=$2 log window frames0 frames1 c0 c1 s0 s1 server
  shift 2
  log=$(mktemp)
  "$@" >"$log" 2>&1 &
  pid=$!
  read -r window _ < <("$driver" find "$title" 60)
  sleep 1
  server=$(server_pid)
  frames0=$(grep -c '^frame' "$log" || true)
  c0=$(cpu_ticks "$pid")
  s0=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  s1=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
  frames1=$(grep -c '^frame' "$log" || true)
  local rss
  rss=$(rss_mb "$pid")
  "$driver" close "$window"
  wait "$pid" || true
  pid=""
  rm -f "$log"
  awk -v l="$label" -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$tick" -v secs="$seconds" -v f=$((frames1 - frames0)) \
      -v r="$rss" -v wine="$([ -n "$server" ] && echo 1 || echo 0)" 'BEGIN {
        ms = c * 1000 / t
        printf "%-34s %8.0f %7.2f %7s %9s", l, ms, ms / (secs * 10), f, r
        if (wine) printf " %12.0f", s * 1000 / t
        printf "\n"
      }'
}

printf "%s s at rest, CPU in ms (clock ticks of %s ms)\n" "$seconds" "$((1000 / tick))"
printf "%-34s %8s %7s %7s %9s %12s\n" "program" "cpu_ms" "core_%" "frames" "rss_MB" "wineserver_ms"
measure "window-check, native" Zelvane "$native/window-check"
measure "idle GLFW window, native" "Idle window" "$native/idle-window"
measure "window-check.exe, Wine" Zelvane scripts/wine-run.sh "$windows/window-check.exe"
measure "idle Win32 window, Wine" "Idle window" scripts/wine-run.sh "$windows/idle-window.exe"
