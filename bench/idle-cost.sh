#!/usr/bin/env bash
# What the window costs at rest: window-check (a page of every kit element that asks for a
# frame every 250 ms, as the window program does at rest) left alone for SECONDS (default
# 10), natively and as the Windows build under Wine, next to the smallest idle GLFW window and
# the smallest idle Win32 window under Wine. For each: CPU time used over the interval (user
# and system), its share of one core, the frames run, the main thread's wake-ups (voluntary
# context switches: a thread that polls would show thousands) and the resident memory at the
# end; under Wine also the CPU time of this prefix's wine server over the same interval.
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

prefix=$top/build/wineprefix
server_pid() {
  local p
  for p in $(pgrep -f '^/usr/lib/wine/wineserver' || true); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
      echo "$p"
      return
    fi
  done
}
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
tick=$(getconf CLK_TCK)

# measure LABEL TITLE wine|native COMMAND...: starts the program, waits for its window and
# one more second for start-up to settle, then measures SECONDS of rest and closes the window.
measure() {
  local label=$1 title=$2 kind=$3 log window frames0 frames1 c0 c1 s0 s1 w0 w1 server=""
  shift 3
  log=$(mktemp)
  "$@" >"$log" 2>&1 &
  pid=$!
  read -r window _ < <("$driver" find "$title" 60)
  sleep 1
  [ "$kind" = wine ] && server=$(server_pid)
  frames0=$(grep -c '^frame' "$log" || true)
  w0=$(wakeups "$pid")
  c0=$(cpu_ticks "$pid")
  s0=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  w1=$(wakeups "$pid")
  s1=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
  frames1=$(grep -c '^frame' "$log" || true)
  local rss
  rss=$(rss_mb "$pid")
  "$driver" close "$window"
  wait "$pid" || true
  pid=""
  rm -f "$log"
  awk -v l="$label" -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$tick" -v secs="$seconds" -v f=$((frames1 - frames0)) \
      -v w=$((w1 - w0)) -v r="$rss" -v wine="$([ -n "$server" ] && echo 1 || echo 0)" 'BEGIN {
        ms = c * 1000 / t
        printf "%-30s %7.0f %7.2f %7s %8s %7s", l, ms, ms / (secs * 10), f, w, r
        if (wine) printf " %10.0f", s * 1000 / t
        printf "\n"
      }'
}

printf "%s s at rest, CPU in ms (clock ticks of %s ms)\n" "$seconds" "$((1000 / tick))"
printf "%-30s %7s %7s %7s %8s %7s %10s\n" "program" "cpu_ms" "core_%" "frames" "wakeups" "rss_MB" "server_ms"
measure "window-check, native" Zelvane native "$native/window-check"
measure "idle GLFW window, native" "Idle window" native "$native/idle-window"
measure "window-check.exe, Wine" Zelvane wine scripts/wine-run.sh "$windows/window-check.exe"
measure "idle Win32 window, Wine" "Idle window" wine scripts/wine-run.sh "$windows/idle-window.exe"
