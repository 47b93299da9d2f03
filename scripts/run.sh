#!/usr/bin/env bash
# Sets everything up, builds, and runs the program's main job on the bundled
# sample season.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >/dev/null
# The embedded account and app servers on 127.0.0.1; the build points at them.
eval "$(bash scripts/servers.sh env)"
bash scripts/build.sh >/dev/null
bash scripts/servers.sh start
sample=build/fixtures/팬더티비_20260301.csv
echo "== moasem import $sample"
build/bin/moasem import "$sample"

# The desktop window when a display is available; otherwise the same front
# end served on 127.0.0.1 (the address is printed).
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/moasem-desktop
fi
exec build/bin/moasem-desktop --serve "${MOASEM_PORT:-8080}"
