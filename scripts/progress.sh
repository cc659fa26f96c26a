#!/usr/bin/env bash
# What ./play and ./test show while they work: one line that updates on a terminal (a few
# plain lines elsewhere, as in CI), the tools' whole output kept in a log file.
# Sourced by scripts/setup.sh.

# The progress lines go where stderr went when this was sourced, even from a step whose
# own output goes to a log.
[[ -n "${status_fd:-}" ]] || exec {status_fd}>&2

# jobs_to_use: the parallel jobs of builds and test runs; TWINPLAY_JOBS overrides.
jobs_to_use() {
  local jobs=${TWINPLAY_JOBS:-}
  if [[ -z "$jobs" ]]; then
    jobs=$(nproc 2>/dev/null || echo 2)
    (( jobs > 8 )) && jobs=8  # a shared machine keeps cores for others
  fi
  echo "$jobs"
}

# say TEXT: what is going on now; on a terminal the next line replaces it.
say() {
  if [[ -t $status_fd ]]; then
    printf '\r\033[Ktwinplay: %s' "$1" >&"$status_fd"
  else
    printf 'twinplay: %s\n' "$1" >&"$status_fd"
  fi
}

# said: clears a line say left on the terminal.
said() {
  [[ -t $status_fd ]] && printf '\r\033[K' >&"$status_fd"
  return 0
}

# progress_filter LOG LABEL: copies its input to LOG and shows LABEL with the steps done
# of the steps to do, read from the tools' own counters: ninja's "[N/M]", make's "[ NN%]",
# ctest's "N/M Test", the Node test runner's "ok N" and "not ok N". Off a terminal it
# prints a line at each quarter. Last it writes "STEPS FAILED" to LOG.counts.
progress_filter() {
  local log=$1 label=$2 line text pct quarter=-1 steps=0 failed=0 fd
  local ninja='^\[([0-9]+)/([0-9]+)\] ' make='^\[ *([0-9]+)%\] ' ctest='^ *([0-9]+)/([0-9]+) Test +#[0-9]+: '
  local node='^(not )?ok [0-9]+ - '
  exec {fd}>>"$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >&"$fd"
    pct=""
    if [[ $line =~ $ninja || $line =~ $ctest ]]; then
      (( steps = BASH_REMATCH[1] ))
      (( pct = 100 * BASH_REMATCH[1] / BASH_REMATCH[2] ))
      text="${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} ($pct%)"
      [[ $line =~ $ctest && ! $line =~ (Passed|Skipped)\ +[0-9.]+\ sec$ ]] && (( ++failed ))
    elif [[ $line =~ $make ]]; then
      pct=${BASH_REMATCH[1]}
      # A build with nothing to do still names every target, so only real steps count.
      [[ $line == *"Built target"* ]] && continue
      (( ++steps ))
      text="$pct%"
    elif [[ $line =~ $node ]]; then
      (( ++steps ))
      [[ -n "${BASH_REMATCH[1]}" ]] && (( ++failed ))
      text="$steps done, $failed failed"
    else
      continue
    fi
    if [[ -t $status_fd ]]; then
      printf '\r\033[Ktwinplay: %s: %s' "$label" "$text" >&"$status_fd"
    elif [[ -n "$pct" ]] && (( steps > 0 && pct / 25 > quarter )); then
      (( quarter = pct / 25 ))
      printf 'twinplay: %s: %s\n' "$label" "$text" >&"$status_fd"
    fi
  done
  exec {fd}>&-
  said
  echo "$steps $failed" >"$log.counts"
}

# run_logged LOG LABEL COMMAND...: runs COMMAND with its output (stdout and stderr) going
# to LOG through progress_filter; returns COMMAND's exit code. Sets logged_from (the first
# line of this run in LOG), logged_steps and logged_failed.
run_logged() {
  local log=$1 label=$2 status
  shift 2
  mkdir -p "$(dirname "$log")"
  touch "$log"
  logged_from=$(( $(wc -l <"$log") + 1 ))
  { "$@" </dev/null 2>&1; echo $? >"$log.status"; } | progress_filter "$log" "$label"
  status=$(cat "$log.status")
  read -r logged_steps logged_failed <"$log.counts"
  rm -f "$log.status" "$log.counts"
  return "$status"
}

# logged_lines LOG: what the last run_logged wrote to LOG.
logged_lines() {
  tail -n "+$logged_from" "$1"
}

# build_logged LOG LABEL COMMAND...: run_logged for a build. A build that did anything
# says how long it took; its compiler warnings are shown; a failed one shows its errors
# and where the whole output is.
build_logged() {
  local log=$1 label=$2 start=$SECONDS status=0 warnings
  shift 2
  run_logged "$log" "$label" "$@" || status=$?
  warnings=$(logged_lines "$log" | grep -E '(^|: )warning: ' | grep -v '^make\|^ninja' || true)
  if [[ -n "$warnings" ]]; then
    printf '%s\n' "$warnings" | head -n 20 >&2
    echo "twinplay: $(printf '%s\n' "$warnings" | wc -l) compiler warnings while $label (all in $log)" >&2
  fi
  if (( status != 0 )); then
    logged_lines "$log" | grep -E -A3 '(error|Error)[: ]|FAILED' | head -n 40 >&2 || true
    echo "twinplay: $label failed (exit code $status); the whole output is in $log" >&2
    return "$status"
  fi
  # A few quick steps (the page copied again) are not worth a line.
  (( logged_steps > 0 && SECONDS - start >= 2 )) && echo "twinplay: $label: done in $(( SECONDS - start )) s" >&2
  return 0
}
