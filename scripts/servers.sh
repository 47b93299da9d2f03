#!/usr/bin/env bash
# The embedded default: a private PostgreSQL cluster in the project's data
# folder (socket only, no TCP), the schema, and the account and app servers
# on 127.0.0.1.
#   scripts/servers.sh start | stop | status | env
# Settings: MOASEM_DATA_DIR (default .moasem-data), MOASEM_ACCOUNT_PORT
# (54321), MOASEM_APP_PORT (8787). The generated settings file
# ($MOASEM_DATA_DIR/settings.json, readable by its owner only) holds the keys
# and the token secret; MOASEM_* variables override any of its entries.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
data=${MOASEM_DATA_DIR:-$root/.moasem-data}
mkdir -p "$data"
data=$(cd "$data" && pwd)
pg_bin=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
account_port=${MOASEM_ACCOUNT_PORT:-54321}
app_port=${MOASEM_APP_PORT:-8787}
settings=$data/settings.json
run_dir=$data/run
logs=$data/logs

# initdb and postgres refuse to run as root: as root the cluster belongs to
# the postgres user; otherwise to the caller.
as_db() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

random_text() {  # random_text LENGTH: letters and digits
  /usr/bin/python3 -c "import secrets,string,sys; a=string.ascii_letters+string.digits; print(''.join(secrets.choice(a) for _ in range(int(sys.argv[1]))))" "$1"
}

ensure_settings() {
  [ -f "$settings" ] && return 0
  umask 077
  cat >"$settings" <<JSON
{
  "listen_host": "127.0.0.1",
  "account_port": $account_port,
  "app_port": $app_port,
  "account_public_url": "http://127.0.0.1:$account_port",
  "site_url": "http://127.0.0.1:$app_port",
  "redirect_origins": "http://127.0.0.1:$app_port,http://localhost:$app_port",
  "cors_origins": "http://127.0.0.1:$app_port,http://localhost:$app_port,moasem://localhost",
  "db_rest": "host=$run_dir dbname=moasem user=authenticator",
  "db_auth": "host=$run_dir dbname=moasem user=supabase_auth_admin",
  "jwt_secret": "$(random_text 64)",
  "anon_key": "sb_publishable_$(random_text 32)",
  "service_key": "sb_secret_$(random_text 32)",
  "dev_mode": true,
  "oauth_mode": "standin",
  "oauth_providers": "kakao,google",
  "mail_console": "$data/dev-mail.log",
  "web_dir": "$root/build/web",
  "pages_dir": "$root/site/server/pages"
}
JSON
  umask 022
}

setting() {  # setting KEY: from the environment first, then the file
  local env_name
  env_name="MOASEM_$(echo "$1" | tr 'a-z' 'A-Z')"
  if [ -n "${!env_name:-}" ]; then echo "${!env_name}"; return; fi
  # The file is written one entry per line (see ensure_settings).
  sed -n -e "s/^ *\"$1\": *\"\(.*\)\",\{0,1\}\$/\1/p" -e "s/^ *\"$1\": *\([^\",]*\),\{0,1\}\$/\1/p" "$settings" | head -1
}

psql_super() { PGOPTIONS='-c client_min_messages=warning' psql -X -q -h "$run_dir" -U postgres "$@"; }

start_database() {
  [ -n "$pg_bin" ] || { echo "postgresql-15 is not installed (bash scripts/setup.sh)" >&2; exit 1; }
  mkdir -p "$data/pg" "$run_dir" "$logs"
  if [ "$(id -u)" = 0 ]; then chown postgres "$data/pg" "$run_dir" "$logs"; fi
  chmod 700 "$data/pg" "$run_dir"
  if [ ! -f "$data/pg/PG_VERSION" ]; then
    as_db "$pg_bin/initdb" -D "$data/pg" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$logs/initdb.log"
  fi
  if ! as_db "$pg_bin/pg_ctl" -D "$data/pg" status >/dev/null 2>&1; then
    as_db "$pg_bin/pg_ctl" -D "$data/pg" -w -s -l "$logs/postgres.log" \
      -o "-k $run_dir -c listen_addresses='' -c unix_socket_permissions=0700 -c max_connections=200" start
  fi
  local applied file name
  if ! applied=$(psql_super -d moasem -tAc "select name from moasem_meta.applied_files" 2>/dev/null); then
    psql_super -d postgres -tAc "select 1 from pg_database where datname = 'moasem'" | grep -q 1 ||
      psql_super -d postgres -c "create database moasem"
    psql_super -d moasem -c "create schema if not exists moasem_meta; create table if not exists moasem_meta.applied_files (name text primary key, applied_at timestamptz not null default now())"
    applied=
  fi
  # Each schema file is applied once, in name order.
  for file in account/server/schema/*.sql; do
    name=$(basename "$file")
    if ! grep -qx "$name" <<<"$applied"; then
      psql_super -d moasem -v ON_ERROR_STOP=1 --single-transaction -f "$file" \
        -c "insert into moasem_meta.applied_files (name) values ('$name')"
    fi
  done
}

start_server() {  # start_server NAME BINARY PORT
  local name=$1 binary=$2 port=$3
  [ -x "$binary" ] || { echo "$binary is missing: run scripts/build.sh" >&2; exit 1; }
  if [ -f "$data/$name.pid" ] && kill -0 "$(cat "$data/$name.pid")" 2>/dev/null; then return 0; fi
  nohup "$binary" --settings "$settings" >>"$logs/$name.log" 2>&1 &
  echo $! >"$data/$name.pid"
  for _ in $(seq 1 500); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      # Someone answers: make sure it is this process and not another one.
      sleep 0.05
      kill -0 "$(cat "$data/$name.pid")" 2>/dev/null && return 0
    fi
    kill -0 "$(cat "$data/$name.pid")" 2>/dev/null || { echo "$name did not start:" >&2; tail -5 "$logs/$name.log" >&2; exit 1; }
    sleep 0.02
  done
  echo "$name did not answer on port $port" >&2
  exit 1
}

stop_server() {
  local pidfile=$data/$1.pid
  if [ -f "$pidfile" ]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile"
  fi
}

case "${1:-}" in
  start)
    ensure_settings
    start_database
    start_server account build/bin/moasem-account-server "$(setting account_port)"
    if [ -x build/bin/moasem-app-server ]; then
      start_server app build/bin/moasem-app-server "$(setting app_port)"
    fi
    echo "account server: $(setting account_public_url)"
    echo "app server:     $(setting site_url)"
    if [ -z "$(setting mail_smtp_url)" ]; then
      echo "sign-in codes:  $(setting mail_console) and $(setting account_public_url)/auth/v1/dev/mailbox?email=…"
    fi
    ;;
  stop)
    stop_server app
    stop_server account
    if [ -n "$pg_bin" ] && [ -f "$data/pg/PG_VERSION" ]; then
      as_db "$pg_bin/pg_ctl" -D "$data/pg" -s -m fast stop 2>/dev/null || true
    fi
    ;;
  status)
    for name in account app; do
      if [ -f "$data/$name.pid" ] && kill -0 "$(cat "$data/$name.pid")" 2>/dev/null; then echo "$name: running"; else echo "$name: stopped"; fi
    done
    as_db "$pg_bin/pg_ctl" -D "$data/pg" status >/dev/null 2>&1 && echo "database: running" || echo "database: stopped"
    ;;
  env)
    # The build settings that point the front end and the desktop host here.
    ensure_settings
    echo "export MOASEM_ACCOUNT_SERVER_URL=$(setting account_public_url)"
    echo "export MOASEM_ACCOUNT_PUBLIC_KEY=$(setting anon_key)"
    echo "export MOASEM_APP_SERVER_URL=$(setting site_url)"
    ;;
  *)
    echo "usage: scripts/servers.sh start|stop|status|env" >&2
    exit 2
    ;;
esac
