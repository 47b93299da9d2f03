#!/usr/bin/env bash
# Sets everything up, builds, and runs the program's main job on the bundled
# sample season.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >/dev/null
bash scripts/build.sh >/dev/null
sample=build/fixtures/팬더티비_20260301.csv
echo "== moasem import $sample"
build/bin/moasem import "$sample"
