#!/usr/bin/env bash
# Builds everything: the front end, the native core, CLI, tests and desktop
# host, and the WASM build of the same core. Incremental when run again.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${MOASEM_JOBS:-$(nproc)}
# ccache speeds up rebuilds when it is installed (native build only).
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # The build precompiles its common headers; ccache caches such builds only
  # when told to ignore the header's time stamps.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi

/usr/bin/python3 fixtures/make_fixtures.py build/fixtures

# The WASM build comes first: the front end bundles the engine from build/bin,
# and the desktop host embeds the front end.
(
  export NODE_PATH=/usr/share/nodejs
  if [ ! -f build/wasm/build.ninja ]; then
    emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build build/wasm -j "$jobs"
)

if [ -f package.json ] && grep -q '"build"' package.json; then
  npm run --silent build
fi

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build/native -j "$jobs"
