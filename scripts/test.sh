#!/usr/bin/env bash
# Sets up the machine, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# Each test program writes its reports into a results folder beside it: all
# of them start empty, so that no report of an earlier run is read.
find build -type d -name results -prune -exec rm -rf {} +
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
# A suite passes with a skipped test in it: name every skip, in every
# program's reports, so none is silent.
mapfile -t reports < <(find build -path '*/results/*' -name '*.xml' -type f | sort)
if ((${#reports[@]})) && grep -l '<skipped' "${reports[@]}" >/dev/null 2>&1; then
  echo "Skipped tests:"
  grep -h -B1 '<skipped' "${reports[@]}" | sed -n 's/.*<testcase name="\([^"]*\)".*classname="\([^"]*\)".*/  \2.\1/p'
fi
exit $status
