#!/bin/sh
# Installs every Debian package that building, testing and running the editor needs.
# Safe to run again: apt-get skips what is already there.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools \
libgl-dev libpng-dev libgtest-dev libgmock-dev googletest libbenchmark-dev \
clang libclang-rt-dev xvfb xauth x11-utils imagemagick \
libpugixml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev tiled pngcheck \
qt6-multimedia-dev libfluidsynth-dev timgm6mb-soundfont \
dpkg-dev lintian desktop-file-utils appstream libstb-dev fonts-dejavu-core"
# The web engine (emscripten; its optimiser needs acorn) and the browser its tests drive.
PACKAGES="$PACKAGES emscripten node-acorn nodejs chromium"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
# puppeteer-core for the browser tests, exactly as the lock file has it; again only when the
# lock file changed since the last install.
cd "$(dirname "$0")/.."
if ! cmp -s package-lock.json node_modules/.zv-installed-lock 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.zv-installed-lock
fi
