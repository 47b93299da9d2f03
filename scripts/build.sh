#!/usr/bin/env bash
# Builds everything: the front end, the native core, CLI, tests and desktop
# host, and the WASM build of the same core. Incremental when run again.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

if [ -f package.json ] && grep -q '"build"' package.json; then
  npm run --silent build
fi

/usr/bin/python3 fixtures/make_fixtures.py build/fixtures

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j "$jobs"

export NODE_PATH=/usr/share/nodejs
if [ ! -f build/wasm/build.ninja ]; then
  emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/wasm -j "$jobs"
