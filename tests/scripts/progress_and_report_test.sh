#!/usr/bin/env bash
# What ./play and ./test show: the progress read from the tools' own counters, the exit
# code kept, every line in the log, a failed build's errors, and the reports of a test run
# (the failures with their output and the runners' closing lines, nothing of what passed).
#   progress_and_report_test.sh SOURCE_DIR
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The progress lines go to fd 7 here, a file (not a terminal: plain lines).
exec 7>"$scratch/shown"
status_fd=7
source "$1/scripts/progress.sh"
source "$1/scripts/test_report.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
log=$scratch/log

# What is shown and counted of a command's output, and its exit code kept.
expect_progress() {  # NAME INPUT EXIT SHOWN STEPS FAILED
  local name=$1 input=$2 code=$3 shown=$4 steps=$5 failed=$6 status=0
  : >"$log"
  exec 7>"$scratch/shown"
  run_logged "$log" "$name" sh -c 'printf "%s" "$1"; exit "$2"' _ "$input" "$code" || status=$?
  [[ $status == "$code" ]] || fail "$name: exit code $status, not $code"
  [[ "$(cat "$log")" == "$(printf '%s' "$input")" ]] || fail "$name: the log is not the output: $(cat "$log")"
  [[ "$(cat "$scratch/shown")" == "$(printf '%b' "$shown")" ]] || fail "$name: shown '$(cat "$scratch/shown")', not '$(printf '%b' "$shown")'"
  [[ "$logged_steps $logged_failed" == "$steps $failed" ]] || fail "$name: counted $logged_steps $logged_failed, not $steps $failed"
}
expect_progress ninja $'[1/4] Building a\n[2/4] Building b\nsrc/b.cpp:3: note: x\n[3/4] c\n[4/4] Linking d\n' 0 \
  'twinplay: ninja: 1 of 4 (25%)\ntwinplay: ninja: 2 of 4 (50%)\ntwinplay: ninja: 3 of 4 (75%)\ntwinplay: ninja: 4 of 4 (100%)\n' 4 0
# A build with nothing to do names every target, or checks its globs: no step, nothing shown.
expect_progress make-idle $'[ 50%] Built target a\n[100%] Built target b\n' 0 '' 0 0
expect_progress ninja-idle $'[0/2] Re-checking globbed directories...\nninja: no work to do.\n' 0 '' 0 0
expect_progress make $'[ 10%] Building CXX object a.o\n[ 10%] Built target a\n[ 60%] Building CXX object b.o\ngmake: *** Error 2\n' 2 \
  'twinplay: make: 10%\ntwinplay: make: 60%\n' 2 0
expect_progress ctest $'      Start  1: A.One\n1/3 Test #1: A.One ......   Passed    0.01 sec\n2/3 Test #2: A.Two ......***Failed    0.02 sec\n3/3 Test #3: A.Three ....***Skipped   0.00 sec\n' 8 \
  'twinplay: ctest: 1 of 3 (33%)\ntwinplay: ctest: 2 of 3 (66%)\ntwinplay: ctest: 3 of 3 (100%)\n' 3 1
expect_progress node $'ok 1 - a\nnot ok 2 - b\n    not ok 1 - inner\nok 3 - c\n' 1 '' 3 1

# A failed build shows its errors and where the rest is; a clean one says nothing of warnings.
: >"$log"
if build_logged "$log" "building x" sh -c 'echo "[1/2] cc a.cpp"; echo "a.cpp:7:3: error: no member named y"; echo "[2/2] cc b.cpp"; echo "b.cpp:1: warning: unused z [-Wunused]"; exit 1' 2>"$scratch/said"; then
  fail "a failed build reported success"
fi
for line in "a.cpp:7:3: error: no member named y" "b.cpp:1: warning: unused z" "1 compiler warnings while building x" \
            "building x failed (exit code 1); the whole output is in $log"; do
  grep -qF -- "$line" "$scratch/said" || fail "the failed build does not show '$line': $(cat "$scratch/said")"
done
build_logged "$log" "building y" sh -c 'echo "[1/1] cc c.cpp"' 2>"$scratch/said" || fail "a clean build failed"
grep -q warning "$scratch/said" && fail "a clean build showed warnings: $(cat "$scratch/said")"

# CTest's run: the failed test and its output, the closing lines; not what passed, not the
# label times.
ctest_report >"$scratch/report" <<'OUT'
      Start  1: Good.One
1/3 Test #1: Good.One ...........................   Passed    0.01 sec
      Start  2: Bad.Two
      Start  3: Good.Three
2/3 Test #2: Bad.Two ............................***Failed    0.02 sec
Expected: 3
  Which is: 4
      Start  4: Good.Four
3/3 Test #3: Good.Three .........................   Passed    0.01 sec

67% tests passed, 1 tests failed out of 3

Label Time Summary:
long    =   0.02 sec*proc (1 test)

Total Test time (real) =   0.05 sec

The following tests FAILED:
	  2 - Bad.Two (Failed)
OUT
expected='2/3 Test #2: Bad.Two ***Failed    0.02 sec
Expected: 3
  Which is: 4
67% tests passed, 1 tests failed out of 3
Total Test time (real) =   0.05 sec
The following tests FAILED:
	  2 - Bad.Two (Failed)'
[[ "$(cat "$scratch/report")" == "$expected" ]] || fail "the CTest report:
$(cat "$scratch/report")"

# The Node runner's TAP: the failed test with its diagnostics and the closing counts.
node_report >"$scratch/report" <<'OUT'
TAP version 13
# Subtest: fine
ok 1 - fine
  ---
  duration_ms: 0.5
  ...
# Subtest: broken
not ok 2 - broken
  ---
  error: 'Expected values to be strictly equal'
  ...
1..2
# tests 2
# pass 1
# fail 1
OUT
expected="not ok 2 - broken
  ---
  error: 'Expected values to be strictly equal'
  ...
# tests 2
# pass 1
# fail 1"
[[ "$(cat "$scratch/report")" == "$expected" ]] || fail "the Node report:
$(cat "$scratch/report")"
echo "progress lines and reports as expected"
