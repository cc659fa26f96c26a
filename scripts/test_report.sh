#!/usr/bin/env bash
# What ./test prints of a test run once it is over; the whole output stays in the log.
# Sourced by ./test.

# ctest_report: from CTest's output on stdin, the failed tests with their output, then
# CTest's closing lines (its label times stay in the log).
ctest_report() {
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      failing = $0 !~ /(Passed|Skipped) +[0-9.]+ sec$/; shown = 0
      gsub(/ \.\.\.+ */, " ")
    }
    /^ +Start +[0-9]+: / { next }  # another test started meanwhile
    /tests passed, [0-9]+ tests? failed out of/ { failing = 0; closing = 1 }
    /^Label Time Summary:/ { labels = 1; next }
    labels && /^$/ { labels = 0; next }
    failing && ++shown <= 60 { print substr($0, 1, 300) }
    failing && shown == 61 { print "    ... (the rest is in build/test.log)" }
    closing && !labels && !/^$/ { print }'
}

# node_report: from the Node test runner's TAP on stdin, the failed tests with their
# diagnostics, then the runner's closing counts.
node_report() {
  awk '
    /^ *not ok [0-9]+ - / { failing = 1; shown = 0 }
    failing && ++shown <= 60 { print substr($0, 1, 300) }
    failing && /^ *\.\.\.$/ { failing = 0 }
    /^# (tests|suites|pass|fail|cancelled|skipped|todo|duration_ms) / { print }'
}
