#!/usr/bin/env bash
# Sets up what is missing, builds every preset and runs every test: native, under the
# sanitizers, the Windows build under Wine, and the fuzz targets for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh
jobs=$(nproc)

# Real windows need a display: always a private Xvfb, so a stale or remote DISPLAY cannot
# break the window tests. Wine's server must start after this, with the display set.
xvfb_pid=""
cleanup() {
  bash scripts/wine-prefix.sh stop || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  fi
done
[ -n "$xvfb_pid" ] || { echo "no free X display number for Xvfb" >&2; exit 1; }
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done

run_preset() {
  local preset=$1
  echo "=== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

for preset in linux linux-asan linux-tsan windows; do
  run_preset "$preset"
done
# The shipped build: only the two programs, installed side by side.
run_preset windows-release
cmake --install build/windows-release >/dev/null
ls -l build/windows-release/Zelvane

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

for preset in linux linux-asan linux-tsan; do
  echo "=== $preset: tests"
  ctest --preset "$preset"
done

echo "=== windows: tests under Wine"
bash scripts/wine-prefix.sh start
ctest --preset windows
bash scripts/wine-prefix.sh stop
echo "=== pictures of the headless GUI tests: the same pixels on both builds"
for png in $(compgen -G "build/linux/test-output/ui/*.png" || true) \
           $(compgen -G "build/linux/test-output/screens/*.png" || true); do
  # The removed screen names the system's own way of finishing: its words differ by design.
  case $(basename "$png") in removed-*) continue ;; esac
  cmp "$png" "${png/build\/linux/build/windows}"
done

if compgen -G "fuzz/*.cpp" >/dev/null; then
  run_preset linux-fuzz
  bash scripts/run-fuzzers.sh "${ZELV_FUZZ_SECONDS:-60}"
fi
echo "all presets built and tested"
