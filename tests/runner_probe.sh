#!/bin/sh
# Stands in for the test program when the suite runner itself is tested:
# PROBE_REPORT says how many tests its report names; "none" writes no report,
# as a test that ends the process early leaves none; PROBE_STATUS is the
# status it ends with after writing its report.
for arg in "$@"; do
  case "$arg" in --gtest_output=xml:*) xml="${arg#--gtest_output=xml:}" ;; esac
done
[ "$PROBE_REPORT" = none ] && exit 0
mkdir -p "$(dirname "$xml")"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuites tests="%s" failures="0" disabled="0" errors="0" name="AllTests">\n</testsuites>\n' "$PROBE_REPORT" > "$xml"
exit "${PROBE_STATUS:-0}"
