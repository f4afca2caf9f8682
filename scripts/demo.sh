#!/usr/bin/env bash
# Sets up what is missing, builds the window program and opens it in demo mode (the built-in
# simulator: no service needed). Arguments are passed on, e.g. --welcome or --light.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "${ZELV_JOBS:-$(nproc)}" --target zelv-app
exec build/linux/bin/zelv-app --demo "$@"
