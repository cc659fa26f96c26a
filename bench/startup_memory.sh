#!/usr/bin/env bash
# Start-up to the first frame, peak memory and the stripped binary's size.
#   bench/startup_memory.sh [path/to/twinplay]     (default: build/twinplay)
# Start-up is the median wall time of 9 headless runs of one frame; peak memory is the
# largest resident set of a maze run of 20 levels and a 26-floor tower game.
set -euo pipefail
source "$(dirname "$0")/peak_memory.sh"

starts=()
for _ in 1 2 3 4 5 6 7 8 9; do
  rm -rf "$work/data"
  t0=$(date +%s%N)
  "$binary" maze --frames 1 --headless --network off --data-dir "$work/data" >/dev/null 2>&1
  t1=$(date +%s%N)
  starts+=("$(((t1 - t0) / 1000000))")
done
start=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 5p)

maze_kb=$(peak_kb maze --autoplay --levels 20 --seed 7)
tower_kb=$(peak_kb tower --autoplay --games 1 --floors 26 --seed 3)

cp "$binary" "$work/twinplay"
strip "$work/twinplay"
size=$(stat -c %s "$work/twinplay")

printf 'start-up to first frame  %s ms (median of 9, a new data directory each)\n' "$start"
printf 'peak memory, maze        %s MB\n' "$((maze_kb / 1024))"
printf 'peak memory, tower 26    %s MB\n' "$((tower_kb / 1024))"
printf 'stripped binary          %s MB (%s bytes)\n' "$(awk "BEGIN{printf \"%.2f\", $size/1048576}")" "$size"
