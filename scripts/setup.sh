#!/usr/bin/env bash
# Installs every system and npm dependency the build and the tests need.
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libicu-dev zlib1g-dev libssl-dev libbrotli-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  emscripten
  libgtk-3-dev libwebkit2gtk-4.1-dev xvfb xauth libsecret-1-dev gnome-keyring dbus
  chromium fonts-noto-cjk
  libreoffice-calc-nogui python3-openpyxl time
  postgresql-15 libpq-dev libcpp-httplib-dev libcurl4-openssl-dev
  clang-format-14
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f package.json ] && { [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; }; then
  npm ci --no-audit --no-fund --loglevel=error
fi
