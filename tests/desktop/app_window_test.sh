#!/usr/bin/env bash
# The product's front end in the desktop window under Xvfb, watched by the
# host until the page shows the awaited texts:
# 1. a donation file named on the command line (as "open with" names it)
#    reaches the settlement screen with its first question, and one that is
#    not there is named in a message;
# 2. with no Secret Service on the machine (no session bus, as here), the
#    host tells the page so, with its reason (the page then keeps the session
#    in its own storage and says so; tests/browser/desktop_secrets.test.mjs).
# 3. with a session bus, a second start hands its file to the running
#    window (as "open with" does while the program is open) and ends.
# Each run saves its results and a screenshot under build/artifacts.
#   tests/desktop/app_window_test.sh [path/to/moasem-desktop-app-test]
set -euo pipefail
cd "$(dirname "$0")/../.."
exe=$(realpath "${1:-build/bin/moasem-desktop-app-test}")
out=$(realpath -m build/artifacts)
mkdir -p "$out"

work=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$work" "$home"' EXIT
# A name with a space and Hangul, given relative to the working folder.
cp build/fixtures/3회차_후원내역.csv "$work/3회차 후원내역.csv"
cp build/fixtures/4회차_후원내역.csv "$work/4회차 후원내역.csv"

status=0
window() {
  local name=$1
  shift
  rm -f "$out/$name.json" "$out/$name.png"
  (cd "$work" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" DBUS_SESSION_BUS_ADDRESS=disabled: \
    LIBGL_ALWAYS_SOFTWARE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 \
    timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$exe" --self-test "$out/$name.json" --screenshot "$out/$name.png" "$@" \
    2> >(tee "$out/$name.log" >&2)) || status=$?
  if [ -f "$out/$name.json" ]; then cat "$out/$name.json"; else echo "$name: no results written"; status=1; fi
  [ -s "$out/$name.png" ] || { echo "$name: no screenshot"; status=1; }
}

# A file that is not there is named in a message; the other one opens.
window desktop-app-window --wait-for "3회차 후원내역.csv" --wait-for "어느 플랫폼 방송을 정산할까요?" "3회차 후원내역.csv" "없는 파일.csv"
grep -q "파일을 열지 못했어요: $work/없는 파일.csv: " "$out/desktop-app-window.log" || { echo "the missing file should be named"; status=1; }
grep -q '"available": false' "$out/desktop-app-window.json" || { echo "the host should report no secret store"; status=1; }
grep -q '"reason": "Secret Service에 닿지 못했어요' "$out/desktop-app-window.json" || { echo "the host should say why"; status=1; }
# The first start waits on a private session bus for the file of the second.
if ! command -v dbus-run-session >/dev/null || ! command -v dbus-send >/dev/null; then
  echo "handover: skipped, no dbus-run-session"
  exit $status
fi
id=com.moasem.app.windowtest
rm -f "$out/desktop-app-handover.json" "$out/desktop-app-handover.png"
(cd "$work" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  LIBGL_ALWAYS_SOFTWARE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 \
  timeout 120 dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    "$0" --self-test "$1/desktop-app-handover.json" --screenshot "$1/desktop-app-handover.png" --single-instance "$2" \
      --wait-for "4회차 후원내역.csv" --wait-for "어느 플랫폼 방송을 정산할까요?" &
    first=$!
    for _ in $(seq 100); do
      dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:"$2" 2>/dev/null | grep -q "boolean true" && break
      sleep 0.1
    done
    "$0" --single-instance "$2" "4회차 후원내역.csv" || echo "the second start failed: $?"
    wait $first' "$exe" "$out" "$id") || status=$?
if [ -f "$out/desktop-app-handover.json" ]; then cat "$out/desktop-app-handover.json"; else echo "handover: no results"; status=1; fi

exit $status
