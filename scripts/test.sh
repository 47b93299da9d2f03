#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: native unit tests, the
# WASM parity tests under Node, browser and window tests, and bounded fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
setup_started=$SECONDS
bash scripts/setup.sh
echo "== set-up took $(( SECONDS - setup_started ))s"
build_started=$SECONDS
bash scripts/build.sh
echo "== build took $(( SECONDS - build_started ))s"

status=0
started=$SECONDS
# Each step names itself with the minutes and seconds since the tests began.
run() {
  echo "== $* (at $(( (SECONDS - started) / 60 ))m$(( (SECONDS - started) % 60 ))s)"
  "$@" || status=1
}
# The account-server tests start PostgreSQL and the servers in folders under
# build/account-test; whatever a failed test left running is stopped here.
stop_test_servers() {
  for dir in build/account-test/*/; do
    [ -d "$dir" ] && MOASEM_DATA_DIR=$dir bash scripts/servers.sh stop >/dev/null 2>&1 || true
  done
}
trap stop_test_servers EXIT

run npm run --silent typecheck
run bash scripts/check-style.sh
run npx vitest run
run ctest --test-dir build/native --output-on-failure -j "$(nproc)"
# Test files wait on browsers and servers much of the time: at least two run
# side by side even on a two-core machine.
cores=$(nproc)
concurrency=$(( cores > 2 ? cores - 1 : 2 ))
run node --test --test-concurrency="$concurrency" tests/node/
run node --test --test-concurrency="$concurrency" tests/browser/
run node --test --test-concurrency="$concurrency" tests/account/
[ -x scripts/fuzz.sh ] && run bash scripts/fuzz.sh
[ -x scripts/sanitize.sh ] && run bash scripts/sanitize.sh
echo "== tests took $(( (SECONDS - started) / 60 ))m$(( (SECONDS - started) % 60 ))s"
exit $status
