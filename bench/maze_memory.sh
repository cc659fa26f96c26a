#!/usr/bin/env bash
# Peak memory of the maze over a long autoplay: the largest resident set of seeded runs
# of 50, 300 and 1,000 levels (the same levels, each run longer), and what the longest
# run adds after level 50.
#   bench/maze_memory.sh [path/to/twinplay]     (default: build/twinplay)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/twinplay}
[[ -x "$binary" ]] || { echo "no binary at $binary" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A peak
for levels in 50 300 1000; do
  rm -rf "$work/data"
  /usr/bin/time -f '%M' -o "$work/time" "$binary" maze --autoplay --levels "$levels" --seed 7 --headless \
    --network off --data-dir "$work/data" >/dev/null 2>&1
  peak[$levels]=$(cat "$work/time")
  printf 'peak memory, %4s levels  %s kB\n' "$levels" "${peak[$levels]}"
done
printf 'growth after level 50    %s kB\n' "$((peak[1000] - peak[50]))"
