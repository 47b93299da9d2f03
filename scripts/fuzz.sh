#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan, see
# scripts/instrumented_build.sh) and runs each one for a bounded time on a
# seed corpus. Exits non-zero when any target finds a crash.
#   FUZZ_SECONDS=60          time per target
#   FUZZ_RECORD_SECONDS=30   time of the stored-record and package targets
#                            (at most FUZZ_SECONDS unless set)
#   FUZZ_JOBS=4              targets run at the same time (at most the cores)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
record_seconds=${FUZZ_RECORD_SECONDS:-$(( seconds < 30 ? seconds : 30 ))}
build=build/fuzz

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
bash scripts/instrumented_build.sh "${targets[@]}"

# Seeds: the checked-in corpus plus matching fixture files.
seed_from_fixtures() {
  local corpus=$1; shift
  [ -d build/fixtures ] || return 0
  local pattern
  for pattern in "$@"; do
    find build/fixtures -type f -name "$pattern" -size -1024k -exec cp -f {} "$corpus/" \;
  done
}

# The targets run side by side, as many at a time as there are cores; each
# one's log is shown in target order once all have ended.
run_target() {
  local name=$1 target_seconds=$2
  local corpus="$build/corpus/$name" artifacts="$build/artifacts/$name"
  if ! "$build/fuzz/$name" "$corpus" -max_total_time="$target_seconds" -rss_limit_mb=2048 -timeout=60 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 >"$build/$name.log" 2>&1; then
    echo failed >"$build/$name.status"
  else
    echo passed >"$build/$name.status"
  fi
}

cores=$(nproc)
parallel=${FUZZ_JOBS:-$(( cores < 4 ? cores : 4 ))}
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  rm -f "$build/$name.status"
  [ -d "fuzz/corpus/$name" ] && cp -f "fuzz/corpus/$name"/* "$corpus/" 2>/dev/null || true
  target_seconds=$seconds
  case "$name" in
    fuzz_request_head|fuzz_rest_query|fuzz_request_headers) target_seconds=$(( seconds < 30 ? seconds : 30 )) ;;
    fuzz_bundle|fuzz_package) target_seconds=$record_seconds ;;
    fuzz_state)
      target_seconds=$record_seconds
      seed_from_fixtures "$corpus" 'state_*.json' ;;
    fuzz_csv) seed_from_fixtures "$corpus" '*.csv' '*.txt' ;;
    fuzz_xlsx) seed_from_fixtures "$corpus" '*.xlsx' ;;
  esac
  echo "== $name for ${target_seconds}s"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$name" "$target_seconds" &
done
wait

status=0
for name in "${targets[@]}"; do
  if [ "$(cat "$build/$name.status" 2>/dev/null)" != passed ]; then
    echo "$name FAILED: see $build/$name.log and $build/artifacts/$name/"
    tail -40 "$build/$name.log"
    status=1
  else
    echo "$name: $(grep -E "^stat::number_of_executed_units" "$build/$name.log" || true)"
  fi
done
exit $status
