#!/bin/sh
# Builds the Debian package zarvenia-editor_VERSION_amd64.deb into build/ (configuring and
# building first when needed) and prints its path.
# usage: scripts/package.sh [BUILD_DIR]
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build"
cd "$build"
cpack -G DEB >/dev/null
ls -1 "$PWD"/zarvenia-editor_*_amd64.deb
