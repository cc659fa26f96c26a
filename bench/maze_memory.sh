#!/usr/bin/env bash
# Peak memory of the maze over a long autoplay: the largest resident set of seeded runs
# of 50, 300 and 1,000 levels (the same levels, each run longer), and what the longest
# run adds after level 50.
#   bench/maze_memory.sh [path/to/twinplay]     (default: build/twinplay)
set -euo pipefail
source "$(dirname "$0")/peak_memory.sh"

declare -A peak
for levels in 50 300 1000; do
  peak[$levels]=$(peak_kb maze --autoplay --levels "$levels" --seed 7)
  printf 'peak memory, %4s levels  %s kB\n' "$levels" "${peak[$levels]}"
done
printf 'growth after level 50    %s kB\n' "$((peak[1000] - peak[50]))"
