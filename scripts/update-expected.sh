#!/usr/bin/env bash
# Rewrites tests/expected/cases/ from the native build (after building it), then
# shows what changed. Review the diff before committing it: every line is
# something the program now prints or writes differently.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
node tests/expected/update.mjs
git --no-pager diff --stat -- tests/expected/cases/
