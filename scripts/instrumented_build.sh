#!/usr/bin/env bash
# Configures build/fuzz, the one clang build compiled under AddressSanitizer
# and UndefinedBehaviorSanitizer (and coverage for libFuzzer), and builds the
# given targets there. The fuzz targets and the sanitizer run of the unit
# tests share its libraries, so the core is compiled this way only once.
#   bash scripts/instrumented_build.sh TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build/fuzz
jobs=${MOASEM_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Precompiled headers are cached only when their time stamps are ignored.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
  -DMOASEM_FUZZ=ON -DMOASEM_BENCH=OFF -DMOASEM_BIN_DIR="$root/$build/bin" >/dev/null
cmake --build "$build" -j "$jobs" --target "$@"
