#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan) and runs each one for a bounded
# time on a seed corpus. Exits non-zero when any target finds a crash.
#   FUZZ_SECONDS=60   time per target
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-60}
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOASEM_FUZZ=ON -DMOASEM_BENCH=OFF \
  -DMOASEM_BIN_DIR="$root/$build/bin" >/dev/null

targets=()
for source in fuzz/fuzz_*.cpp; do
  [ -e "$source" ] || continue
  name=$(basename "$source" .cpp)
  targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# Seeds: the checked-in corpus plus matching fixture files.
seed_from_fixtures() {
  local corpus=$1; shift
  [ -d build/fixtures ] || return 0
  local pattern
  for pattern in "$@"; do
    find build/fixtures -type f -name "$pattern" -size -1024k -exec cp -f {} "$corpus/" \;
  done
}

status=0
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  [ -d "fuzz/corpus/$name" ] && cp -f "fuzz/corpus/$name"/* "$corpus/" 2>/dev/null || true
  target_seconds=$seconds
  case "$name" in
    fuzz_request_head|fuzz_rest_query|fuzz_request_headers) target_seconds=$(( seconds < 30 ? seconds : 30 )) ;;
    fuzz_csv) seed_from_fixtures "$corpus" '*.csv' '*.txt' ;;
    fuzz_xlsx) seed_from_fixtures "$corpus" '*.xlsx' ;;
  esac
  echo "== $name for ${target_seconds}s"
  if ! "$build/fuzz/$name" "$corpus" -max_total_time="$target_seconds" -rss_limit_mb=2048 -timeout=30 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 >"$build/$name.log" 2>&1; then
    echo "$name FAILED: see $build/$name.log and $artifacts/"
    tail -40 "$build/$name.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^Done" "$build/$name.log" || true
  fi
done
exit $status
