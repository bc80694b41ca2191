#!/usr/bin/env bash
# Sets up the machine, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
rm -rf build/tests/results
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
# A suite passes with a skipped test in it: name every skip, so none is silent.
if grep -l '<skipped' build/tests/results/*.xml >/dev/null 2>&1; then
  echo "Skipped tests:"
  grep -h -B1 '<skipped' build/tests/results/*.xml | sed -n 's/.*<testcase name="\([^"]*\)".*classname="\([^"]*\)".*/  \2.\1/p'
fi
exit $status
