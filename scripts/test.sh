#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: native unit tests, the
# WASM parity tests under Node, browser and window tests, and bounded fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

status=0
run() { echo "== $*"; "$@" || status=1; }

run npm run --silent typecheck
run npx vitest run
run ctest --test-dir build/native --output-on-failure -j "$(nproc)"
run node --test tests/node/
run node --test tests/browser/
[ -x scripts/fuzz.sh ] && run bash scripts/fuzz.sh
exit $status
