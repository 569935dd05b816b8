#!/bin/sh
# Sets up the machine, builds the editor and starts it beside the bundled sample game.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zarvenia-editor copy-games
exec ./build/zarvenia-editor
