#!/bin/sh
# Sets up the machine, builds the editor and zarvenia-tool and starts the editor beside the
# bundled sample game.
set -e
cd "$(dirname "$0")/.."
# The editor is a desktop program: without a display it could only fail after the whole build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start it on a virtual screen instead:  xvfb-run -a ./scripts/run.sh" >&2
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "(xvfb-run is not installed yet: ./scripts/setup.sh installs it)" >&2
  fi
  exit 1
fi
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zarvenia-editor zarvenia-tool copy-games
exec ./build/zarvenia-editor
