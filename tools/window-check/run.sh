#!/usr/bin/env bash
# run.sh native|wine SCALE CHECK X_DRIVER OUT_DIR [POKE]: the window test, on an X display of
# its own. Opens window-check (natively, or under Wine in a virtual desktop of its own, so that
# the screen is known) at SCALE pixels per point, checks the client size, clicks two buttons
# through the X server (press and release 100 ms apart, then both at once), moves the focus
# with Tab, follows the system theme, keeps its minimum size and goes on drawing while the
# system's sizing loop runs (Wine at 1), takes screenshots, moves the window to a 200 %
# monitor (Wine at 1.5), asks it to close as a window manager does and expects exit 0.
# Prints "window check passed" or "window check failed: ...".
set -uo pipefail
mode=$1 scale=$2 check=$3 driver=$4 out=$5 poke=${6:-}
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/private-xvfb.sh"
wine=("$top/scripts/wine-run.sh")
name="window-$mode-$scale"
log="$out/$name.log"
mkdir -p "$out"
: > "$log"

pid="" xvfb_pid="" restore=()
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  local r
  for r in "${restore[@]}"; do eval "$r" >/dev/null 2>&1; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "window check failed ($name): $*"
  lines | grep -v '^frame ' | sed 's/^/  | /' | tail -40
  exit 1
}

# The log without the carriage returns of the Windows build.
lines() { tr -d '\r' <"$log"; }
# Waits until at least COUNT lines match PATTERN (grep -E); false after SECONDS.
wait_lines() {
  local pattern=$1 count=$2 deadline=$((SECONDS + $3))
  until [ "$(lines | grep -cE "$pattern")" -ge "$count" ]; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}
last_line() { lines | grep -E "$1" | tail -n 1; }
# Waits until the frame being drawn now is on the screen.
wait_drawn() {
  local n
  n=$(last_line '^frame ' | cut -d' ' -f2)
  wait_lines "^frame $((n + 1))\$" 1 10 || fail "no frame after frame $n"
}
widget_at() { last_line "^widget [0-9]+ [0-9]+ $1\$" | cut -d' ' -f2,3; }
# The client area on the root window: "ID X Y" of the window named Zelvane.
client=""
find_client() {
  client=$("$driver" find Zelvane 10 "$1" "$2") || fail "no client area of $1 x $2 on the screen"
}
click() {
  local at
  at=$(widget_at "$1")
  [ -n "$at" ] || fail "no widget \"$1\""
  read -r _ cx cy _ _ <<<"$client"
  read -r wx wy <<<"$at"
  "$driver" click $((cx + wx)) $((cy + wy)) "$2" || fail "clicking \"$1\""
}
shot() {
  read -r _ cx cy cw ch <<<"$client"
  "$driver" shot "$out/$name-$1.png" "$cx" "$cy" "$cw" "$ch" || fail "screenshot $1"
}
reg_value() {  # KEY VALUE: the value as reg prints it (0x... for a REG_DWORD), empty when missing
  "${wine[@]}" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { print $3 }'
}
# Sets a value (a REG_DWORD unless TYPE says otherwise) for this run and puts back what was
# there before at the end.
set_reg() {
  local key=$1 value=$2 data=$3 type=${4:-REG_DWORD} old
  old=$(reg_value "$key" "$value")
  if [ -n "$old" ]; then
    [ "$type" = REG_DWORD ] && old=$((old))
    restore+=("'${wine[0]}' reg add '$key' /v $value /t $type /d '$old' /f")
  else
    restore+=("'${wine[0]}' reg delete '$key' /v $value /f")
  fi
  "${wine[@]}" reg add "$key" /v "$value" /t "$type" /d "$data" /f >/dev/null 2>&1 || fail "setting $value"
}
# Wine keeps a desktop's name as long as its server runs, also after its display went away.
desktop="zelv-window-check-$$"
# window-poke on the window's desktop, where alone it finds the window.
poke_window() { "${wine[@]}" explorer "/desktop=$desktop,1800x1800" "Z:$poke" "$@" 2>&1 | grep -q '^poked'; }
pixels() { awk -v p="$1" -v s="$scale" 'BEGIN { printf "%d", p * s + 0.5 }'; }

start_private_xvfb 200 259 1800x1800x24 || fail "no free X display"
theme_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
dpi=$(awk -v s="$scale" 'BEGIN { printf "%d", s * 96 + 0.5 }')
case $mode in
  native)
    # GLFW takes its content scale from Xft.dpi.
    "$driver" dpi "$dpi" || fail "setting Xft.dpi"
    "$check" >"$log" 2>&1 &
    pid=$!
    ;;
  wine)
    # No notification area on this desktop: the tray test's icons must go to its own.
    systray_key="HKCU\\Software\\Wine\\Explorer\\Desktops\\$desktop"
    restore+=("'${wine[0]}' reg delete '$systray_key' /f")
    "${wine[@]}" reg add "$systray_key" /v ShowSystray /t REG_DWORD /d 0 /f >/dev/null 2>&1 || fail "hiding the notification area"
    if [ "$scale" = 1 ]; then
      set_reg "$theme_key" AppsUseLightTheme 0
      # As Windows does by default: the window is redrawn while its edge is dragged.
      set_reg 'HKCU\Control Panel\Desktop' DragFullWindows 1 REG_SZ
    else
      set_reg 'HKCU\Control Panel\Desktop' LogPixels "$dpi"
    fi
    "${wine[@]}" explorer "/desktop=$desktop,1800x1800" "Z:$check" >"$log" 2>&1 &
    pid=$!
    ;;
  *) fail "unknown mode $mode" ;;
esac

wait_lines '^frame 1$' 1 60 || fail "the window did not draw"
width=$(pixels 440) height=$(pixels 820)
[ "$(last_line '^window ')" = "window $width $height $scale" ] || fail "expected a client area of $width x $height at $scale"
find_client "$width" "$height"

click "See my connections" 100
wait_lines '^click See my connections$' 1 10 || fail "a click held for 100 ms was not seen"
click "Cancel" 0
wait_lines '^click Cancel$' 1 10 || fail "a click inside one frame was not seen"
# The click focused Cancel without a ring; Tab moves the focus on and shows it.
[ "$(last_line '^focus ')" = "focus Cancel" ] || fail "the click did not focus Cancel"
focus_moves=$(lines | grep -c '^focus ')
"$driver" key Tab || fail "pressing Tab"
wait_lines '^focus ' $((focus_moves + 1)) 10 || fail "Tab did not move the focus"
wait_drawn
shot focus

if [ "$mode" = wine ] && [ "$scale" = 1 ]; then
  [ "$(lines | grep -E '^theme ' | head -n 1)" = "theme dark" ] || fail "AppsUseLightTheme 0 did not read as dark"
  "${wine[@]}" reg add "$theme_key" /v AppsUseLightTheme /t REG_DWORD /d 1 /f >/dev/null 2>&1
  poke_window theme || fail "sending the setting change"
  wait_lines '^theme light$' 1 10 || fail "the light setting was not taken up"
  wait_drawn
  shot light
  # Smaller than the minimum size: the window stops at 380 x 560 points.
  poke_window size 200 200 || fail "sizing the window"
  wait_lines '^window 380 560 1$' 1 10 || fail "the window went below its minimum size: $(last_line '^window ')"
  # While the system's sizing loop holds the window's thread, frames go on at their pace and
  # the content follows the edge.
  release="$out/$name-release" hold_log="$out/$name-hold.log"
  rm -f "$release"
  restore+=("touch '$release'")
  "${wine[@]}" explorer "/desktop=$desktop,1800x1800" "Z:$poke" hold "Z:$release" >"$hold_log" 2>&1 &
  # Waits until the poke printed WORD; false after 20 s or when it failed.
  poke_said() {
    local deadline=$((SECONDS + 20)) said
    for (( ; ; )); do
      said=$(tr -d '\r' <"$hold_log")
      grep -q "^$1" <<<"$said" && return 0
      grep -q '^window-poke' <<<"$said" && return 1
      [ "$SECONDS" -ge "$deadline" ] && return 1
      sleep 0.05
    done
  }
  poke_said holding || fail "the sizing loop did not start: $(tr -d '\r' <"$hold_log")"
  wait_lines '^window 388 560 1$' 1 10 || fail "the content did not follow the size while it was dragged"
  n=$(last_line '^frame ' | cut -d' ' -f2)
  wait_lines "^frame $((n + 3))\$" 1 10 || fail "no frames while the window was being sized"
  touch "$release"
  poke_said poked || fail "the sizing did not end: $(tr -d '\r' <"$hold_log")"
elif [ "$mode" = native ]; then
  [ "$(last_line '^theme ')" = "theme none" ] || fail "Linux reports no system theme"
fi

if [ "$mode" = wine ] && [ "$scale" != 1 ]; then
  poke_window dpi 192 || fail "sending the DPI change"
  wait_lines '^window 880 1640 2$' 1 10 || fail "the window did not take 200 %"
  find_client 880 1640
  wait_drawn
  shot 200
fi

read -r window_id _ <<<"$client"
"$driver" close "$window_id" || fail "asking the window to close"
wait_lines '^exit ' 1 20 || fail "the window did not close"
[ "$(last_line '^exit ')" = "exit 0" ] || fail "exit code $(last_line '^exit ')"
last_line '^closed ' >/dev/null || fail "the window did not close cleanly"
if [ "$mode" = native ]; then
  wait "$pid"
  code=$?
  pid=""
  [ "$code" = 0 ] || fail "exit code $code"
fi
echo "window check passed ($name: $(last_line '^closed ' | cut -d' ' -f2) frames)"
