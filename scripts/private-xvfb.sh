# Sourced by GUI tests: start_private_xvfb FIRST LAST SCREEN starts Xvfb on the first free
# display number from FIRST to LAST with the screen geometry SCREEN (e.g. 1024x768x24),
# exports DISPLAY and sets xvfb_pid (the caller stops it). Returns 1 when no number was free.
start_private_xvfb() {
  local n owner
  xvfb_pid=""
  for n in $(seq "$1" "$2"); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    # -noreset: what a test sets on the root window (Xft.dpi) outlives the client that set it.
    Xvfb ":$n" -screen 0 "$3" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    owner=""
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && owner=$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null) && [ -n "$owner" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    # Another run may have taken the number at the same moment: the lock names the server
    # that got it.
    if [ "$owner" = "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  return 1
}
