#!/usr/bin/env bash
# Cold start of the embedded default with the cluster already created: the
# time `scripts/servers.sh start` takes from everything stopped until both
# servers answer. Prints each run and the slowest.
#   bash bench/servers_cold_start.sh [runs=5]
set -euo pipefail
cd "$(dirname "$0")/.."
export MOASEM_DATA_DIR=$PWD/build/bench-cold-start
export MOASEM_ACCOUNT_PORT=${MOASEM_ACCOUNT_PORT:-54393}
export MOASEM_APP_PORT=${MOASEM_APP_PORT:-54394}
trap 'bash scripts/servers.sh stop >/dev/null 2>&1 || true' EXIT
bash scripts/servers.sh start >/dev/null  # creates the cluster the first time
slowest=0
for i in $(seq 1 "${1:-5}"); do
  bash scripts/servers.sh stop >/dev/null
  start=$(date +%s%N)
  bash scripts/servers.sh start >/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "cold start $i: ${ms} ms"
  [ "$ms" -gt "$slowest" ] && slowest=$ms
done
echo "slowest: ${slowest} ms"
