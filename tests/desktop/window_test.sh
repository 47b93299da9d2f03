#!/usr/bin/env bash
# Real-window test of the desktop host under Xvfb: the test build loads its
# embedded start page, the page checks the policy and the IPC layer and
# reports back; the host saves a screenshot and the results.
#   tests/desktop/window_test.sh [path/to/moasem-desktop-test]
set -euo pipefail
cd "$(dirname "$0")/../.."
exe=${1:-build/bin/moasem-desktop-test}
out=build/artifacts
mkdir -p "$out"
results="$out/desktop-window.json"
shot="$out/desktop-window.png"
rm -f "$results" "$shot"

status=0
# A private home keeps the run from touching the user's WebKit data.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  LIBGL_ALWAYS_SOFTWARE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 \
  timeout 90 xvfb-run -a -s "-screen 0 1600x1000x24" "$exe" --self-test "$results" --screenshot "$shot" || status=$?

if [ -f "$results" ]; then cat "$results"; else echo "no results written"; fi
[ -s "$shot" ] || { echo "no screenshot at $shot"; status=1; }
exit $status
