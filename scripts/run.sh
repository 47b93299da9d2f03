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
# The bundled sample season: its settlement as a summary, its package as a ZIP.
season=(--state build/fixtures/state_panda.json build/fixtures/3회차_후원내역.csv build/fixtures/4회차_후원내역.csv)
package=build/정산_샘플.zip
build/bin/moasem settle --table "${season[@]}"
documents=$(build/bin/moasem export -o "$package" "${season[@]}" | wc -l)
echo
echo "정산 ZIP: $package (문서 ${documents}개)"

# The desktop window when a display is available; otherwise the same front
# end served on 127.0.0.1 (the address is printed).
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/moasem-desktop
fi
exec build/bin/moasem-desktop --serve "${MOASEM_PORT:-8080}"
