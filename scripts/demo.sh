#!/usr/bin/env bash
# Sets up what is missing, builds, and opens the window program in demo mode.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc)"
app=build/linux/bin/zelv-app
if [ ! -x "$app" ]; then
  echo "The window program is not built yet: this set up and built the libraries, the tray and the tests only." >&2
  exit 0
fi
exec "$app" --demo
