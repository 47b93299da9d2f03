#!/usr/bin/env bash
# The desktop host's Secret Service store against GNOME Keyring on a private
# session bus, in a throw-away home (the user's own keyring is never touched).
#   tests/desktop/secret_store_test.sh path/to/desktop_secret_store_tests
# Exits 77 (skipped) when GNOME Keyring or dbus-run-session is not installed.
set -euo pipefail
exe=$(realpath "$1")
for tool in gnome-keyring-daemon dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
unset DISPLAY WAYLAND_DISPLAY
# --unlock creates the login keyring with this password and makes it the default.
dbus-run-session -- bash -c '
  printf "moasem-test-keyring" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
  keyring=$!
  # The service is on the bus once its name is taken.
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
  status=0
  "$0" || status=$?
  kill "$keyring" 2>/dev/null || true
  exit $status' "$exe"
