#!/usr/bin/env bash
# Runs the core's unit tests once under AddressSanitizer and
# UndefinedBehaviorSanitizer, in the instrumented build the fuzz targets use
# (scripts/instrumented_build.sh). Any report fails the run.
#   SANITIZE_TESTS="base_tests engine_tests workspace_tests"   (add outputs_tests
#   for the documents too; left out by default to keep the test run cheap)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${SANITIZE_TESTS:-base_tests engine_tests workspace_tests}
# shellcheck disable=SC2086
bash scripts/instrumented_build.sh $tests

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for name in $tests; do
  echo "== $name under ASan + UBSan"
  if ! build/fuzz/tests/"$name" --gtest_brief=1; then
    echo "$name FAILED under the sanitizers"
    status=1
  fi
done
exit $status
