#!/usr/bin/env bash
# The shipped programs' file sizes: builds the windows-release preset (optimised, stripped,
# static), installs it into build/windows-release/Zelvane and lists zelv-app.exe and
# zelv-tray.exe in bytes and MB.
#   bash bench/shipped-sizes.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release -j "${ZELV_JOBS:-6}" --target zelv-app zelv-tray >/dev/null
cmake --install build/windows-release >/dev/null
for program in zelv-app.exe zelv-tray.exe; do
  stat -c '%s %n' "build/windows-release/Zelvane/$program"
done | awk '{ printf "%-14s %10d bytes %6.2f MB\n", substr($2, match($2, /[^\/]+$/)), $1, $1 / 1048576 }'
