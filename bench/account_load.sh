#!/usr/bin/env bash
# The account server's load benchmark: a private cluster and the servers in
# build/bench-account, N users with a vault each, then bench/account_load.
#   bash bench/account_load.sh [sessions=500] [seconds=60] [think_ms=1000] [per_vault=1] [bytes=8192]
set -euo pipefail
cd "$(dirname "$0")/.."
sessions=${1:-500}
per_vault=${4:-1}
export MOASEM_DATA_DIR=$PWD/build/bench-account
export MOASEM_ACCOUNT_PORT=${MOASEM_ACCOUNT_PORT:-54391}
export MOASEM_APP_PORT=${MOASEM_APP_PORT:-54392}
export MOASEM_HTTP_THREADS=$((sessions + 64))
export MOASEM_DB_POOL_SIZE=${MOASEM_DB_POOL_SIZE:-24}
bash scripts/servers.sh stop >/dev/null 2>&1 || true
rm -rf "$MOASEM_DATA_DIR"
bash scripts/servers.sh start >/dev/null
trap 'bash scripts/servers.sh stop >/dev/null 2>&1 || true' EXIT
setting() { sed -n "s/^ *\"$1\": *\"\(.*\)\",\{0,1\}$/\1/p" "$MOASEM_DATA_DIR/settings.json"; }
vaults=$(( (sessions + per_vault - 1) / per_vault ))
psql -X -q -tA -h "$MOASEM_DATA_DIR/run" -U postgres -d moasem -v ON_ERROR_STOP=1 >"$MOASEM_DATA_DIR/users.txt" <<SQL
with made as (
  insert into auth.users (email, email_confirmed_at)
  select 'load' || i || '@example.com', now() from generate_series(1, $vaults) i returning id
), vaults as (
  insert into public.vaults (user_id, kdf, key_by_pass, key_by_recovery, ciphertext)
  select id, '{"alg":"PBKDF2-SHA256","iter":600000}', 'p', 'r', 'start' from made returning user_id
)
select user_id from vaults;
SQL
build/bin/account_load "http://127.0.0.1:$MOASEM_ACCOUNT_PORT" "$(setting anon_key)" "$(setting jwt_secret)" \
  "$MOASEM_DATA_DIR/users.txt" "$sessions" "${2:-60}" "${3:-1000}" "$per_vault" "${5:-8192}"
