#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, all at once, on a copy of its seed corpus.
#   run-fuzzers.sh [seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out=$top/build/linux-fuzz
pids=()
names=()
for src in "$top"/fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  work=$out/corpus-run/$name
  rm -rf "$work" && mkdir -p "$work"
  [ -d "$top/fuzz/corpus/$name" ] && cp -r "$top/fuzz/corpus/$name/." "$work/"
  (cd "$out" && "./bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$work" >"$out/$name.log" 2>&1) &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/${names[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -n 40 "$out/${names[$i]}.log"; failed=1
  fi
done
exit $failed
