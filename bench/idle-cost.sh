#!/usr/bin/env bash
# What the programs cost at rest, each left alone for SECONDS (default 10), natively and as
# the Windows build under Wine:
#   - zelv-app --demo: the demo's connected dashboard with the tips card dismissed (a data
#     folder of its own holds hints-seen). Nothing animates; what changes is the simulated
#     service's numbers and graphs, with each new demo status. Its frames are counted through
#     the frame report (ZELV_FRAME_REPORT).
#   - zelv-app live (natively) against tools/fake-zelv answering one connected status with
#     three links again and again, measured once its graphs are full (a sample per status,
#     120 of them: a minute): then nothing changes, no frame is drawn again, and what is left
#     is the frame update itself and the poll thread asking twice a second. (This script holds
#     tray.lock as a running tray would, so no tray starts.)
#   - zelv-tray --demo --state off (nothing moves: one tick a second) and zelv-tray --demo
#     (connected with traffic: the icon turns, ticks 2 to 5 times a second). The Linux tray
#     has no notification icon; under Wine the icon sits in Wine's own tray window.
#   - window-check (a page of every kit element at the same 250 ms pace), next to the
#     smallest idle GLFW window and the smallest idle Win32 window under Wine.
# For each: CPU time used over the interval (user and system), its share of one core, the
# part of it on the main thread (the rest is the system's, above all Mesa's software renderer
# drawing each changed frame in its own threads), the frames run, the main thread's wake-ups (voluntary context switches: a thread that polls
# would show thousands) and the resident memory at the end; under Wine also the CPU time of
# this prefix's wine server over the same interval.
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
build linux-release zelv-app zelv-tray fake-zelv window-check idle-window x-driver
build windows zelv-app zelv-tray window-check idle-window
native=build/linux-release/bin
windows=build/windows/bin
driver=$native/x-driver

xvfb_pid="" pid="" service_pid="" work=$(mktemp -d)
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  bash scripts/wine-prefix.sh stop
  rm -rf "$work"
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
main_ticks() { awk '{ print $14 + $15 }' "/proc/$1/task/$1/stat" 2>/dev/null || echo 0; }
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
tick=$(getconf CLK_TCK)
# The "frame" lines in FILE; empty for "none".
count_frames() {
  [ "$1" = none ] && return
  local n
  n=$(grep -c '^frame' "$1" 2>/dev/null) || true
  echo "${n:-0}"
}

# measure LABEL TITLE wine|native FRAMES COMMAND...: starts the program, waits for its window
# (TITLE "-": no window; two seconds instead) and SETTLE seconds more (default 1), then
# measures SECONDS of rest and closes the window (or ends the program). FRAMES is the file whose
# "frame" lines count the frames ("-": the program's own output; none: no frames counted).
measure() {
  local label=$1 title=$2 kind=$3 frames_file=$4 log window="" frames0 frames1 c0 c1 m0 m1 s0 s1 w0 w1 server=""
  shift 4
  log=$(mktemp -p "$work")
  [ "$frames_file" = - ] && frames_file=$log
  "$@" >"$log" 2>&1 &
  pid=$!
  if [ "$title" = - ]; then
    sleep 2
  else
    read -r window _ < <("$driver" find "$title" 60)
  fi
  sleep "${SETTLE:-1}"
  [ "$kind" = wine ] && server=$(server_pid)
  frames0=$(count_frames "$frames_file")
  w0=$(wakeups "$pid")
  c0=$(cpu_ticks "$pid")
  m0=$(main_ticks "$pid")
  s0=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  m1=$(main_ticks "$pid")
  w1=$(wakeups "$pid")
  s1=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
  frames1=$(count_frames "$frames_file")
  local rss frames="-"
  rss=$(rss_mb "$pid")
  [ -n "$frames1" ] && frames=$((frames1 - frames0))
  if [ -n "$window" ]; then
    "$driver" close "$window"
  else
    kill "$pid"
  fi
  wait "$pid" || true
  pid=""
  awk -v l="$label" -v c=$((c1 - c0)) -v m=$((m1 - m0)) -v s=$((s1 - s0)) -v t="$tick" -v secs="$seconds" -v f="$frames" \
      -v w=$((w1 - w0)) -v r="$rss" -v wine="$([ -n "$server" ] && echo 1 || echo 0)" 'BEGIN {
        ms = c * 1000 / t
        printf "%-38s %7.0f %7.2f %7.0f %7s %8s %7s", l, ms, ms / (secs * 10), m * 1000 / t, f, w, r
        if (wine) printf " %10.0f", s * 1000 / t
        printf "\n"
      }'
}

# The demo's data folder: the tips card was dismissed. Wine puts its own APPDATA in place of
# ours, so there the file goes into the prefix's folder for the run and is removed after.
mkdir -p "$work/appdata/Zelvane"
: >"$work/appdata/Zelvane/hints-seen"
wine_appdata=$(scripts/wine-run.sh cmd /c echo %APPDATA% </dev/null 2>/dev/null | tr -d '\r')
wine_hints=$(scripts/wine-run.sh winepath -u "$wine_appdata" 2>/dev/null | tr -d '\r')/Zelvane/hints-seen
had_wine_hints=$([ -e "$wine_hints" ] && echo 1 || echo 0)
mkdir -p "$(dirname "$wine_hints")"
: >"$wine_hints"

# The still service, and the tray's lock held by this script as a running tray would (flock,
# as the Linux build locks).
link() { printf '{"name":"%s","label":"%s","kind":"%s","tier":"primary","has_route":true,"up":true,"rtt_ms":%s,"loss":0,"down_bps":%s,"up_bps":%s}' "$@"; }
status='{"result":"ok","status":{"version":"0.2.13","state":"connected","server":"vpn.example.net:7400","has_key":true,"mode":"speed","latency_ms":18,"tunnel_addr":"10.0.0.2","uptime_s":600,"down_bps":180000000,"up_bps":40000000,"links":['
status+="$(link eth0 Ethernet ethernet 12 100000000 20000000),$(link wlan0 Wi-Fi wifi 24 60000000 15000000),$(link usb0 Phone cellular 48 20000000 5000000)]}}"
printf 'status reply %s\\n\n' "$status" >"$work/still.script"
"$native/fake-zelv" "$work/zelv.sock" "$work/still.script" "$work/still.log" >/dev/null 2>&1 &
service_pid=$!
mkdir -p "$work/live-appdata/Zelvane"
: >"$work/live-appdata/Zelvane/hints-seen"
exec 9>"$work/live-appdata/Zelvane/tray.lock"
flock -n 9
for _ in $(seq 100); do [ -e "$work/still.log" ] && break; sleep 0.05; done

printf "%s s at rest, CPU in ms (clock ticks of %s ms)\n" "$seconds" "$((1000 / tick))"
printf "%-38s %7s %7s %7s %7s %8s %7s %10s\n" "program" "cpu_ms" "core_%" "main_ms" "frames" "wakeups" "rss_MB" "server_ms"
APPDATA=$work/appdata ZELV_FRAME_REPORT=$work/app-native.report \
  measure "zelv-app --demo, native" Zelvane native "$work/app-native.report" "$native/zelv-app" --demo
APPDATA=$work/live-appdata ZELV_SOCKET=$work/zelv.sock ZELV_FRAME_REPORT=$work/app-live.report SETTLE=65 \
  measure "zelv-app live, still service, native" Zelvane native "$work/app-live.report" "$native/zelv-app"
measure "zelv-tray --demo --state off, native" - native none "$native/zelv-tray" --demo --state off
measure "zelv-tray --demo, native" - native none "$native/zelv-tray" --demo
measure "window-check, native" Zelvane native - "$native/window-check"
measure "idle GLFW window, native" "Idle window" native - "$native/idle-window"
ZELV_FRAME_REPORT="Z:$work/app-wine.report" \
  measure "zelv-app.exe --demo, Wine" Zelvane wine "$work/app-wine.report" scripts/wine-run.sh "$windows/zelv-app.exe" --demo
measure "zelv-tray.exe --demo --state off, Wine" - wine none scripts/wine-run.sh "$windows/zelv-tray.exe" --demo --state off
measure "zelv-tray.exe --demo, Wine" - wine none scripts/wine-run.sh "$windows/zelv-tray.exe" --demo
measure "window-check.exe, Wine" Zelvane wine - scripts/wine-run.sh "$windows/window-check.exe"
measure "idle Win32 window, Wine" "Idle window" wine - scripts/wine-run.sh "$windows/idle-window.exe"
[ "$had_wine_hints" = 1 ] || rm -f "$wine_hints"
