#!/usr/bin/env bash
# CPU use of an idle window: the app in a real window under Xvfb, left alone for 10 s,
# measured from /proc/<pid>/stat (every thread, the rasteriser's included).
#   bench/idle_window_cpu.sh [path/to/twinplay]     (default: build/twinplay)
# Screens: the maze level as it opens (its ball hovers), the maze paused with Escape, the
# tower's setup panel (its mascot turns), and a tower game paused with Escape. Prints a
# share of one core each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/twinplay}
[[ -x "$binary" ]] || { echo "no binary at $binary" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool" >&2; exit 2; }
work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: other programs may run Xvfb too.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure GAME SCREEN
measure() {
  local game=$1 screen=$2
  rm -rf "$work/data"
  "$binary" "$game" --data-dir "$work/data" --network off >/dev/null 2>&1 &
  app=$!
  sleep 5  # the splash, then the game's opening
  if [[ $game == maze && $screen == paused ]]; then
    xdotool key --window "$(xdotool search --name Twinplay | head -1)" Escape
    sleep 2
  elif [[ $screen == paused ]]; then
    local win X Y
    win=$(xdotool search --name Twinplay | head -1)
    eval "$(xdotool getwindowgeometry --shell "$win" | grep -E '^[XY]=')"
    xdotool mousemove $((X + 270)) $((Y + 884)) click 1  # START
    sleep 2
    xdotool mousemove $((X + 270)) $((Y + 700)) click 1  # the first game's tutorial: GOT IT!
    sleep 1
    xdotool key --window "$win" Escape
    sleep 2
  fi
  local t0 t1 s0 s1
  t0=$(cpu_ticks "$app"); s0=$(date +%s.%N)
  sleep 10
  t1=$(cpu_ticks "$app"); s1=$(date +%s.%N)
  kill "$app"; wait "$app" 2>/dev/null || true
  app=""
  awk -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v s0="$s0" -v s1="$s1" -v what="$game $screen" \
    'BEGIN { printf "%-14s %6.1f %% of one core\n", what, 100 * t / hz / (s1 - s0) }'
}

measure maze level
measure maze paused
measure tower setup
measure tower paused
