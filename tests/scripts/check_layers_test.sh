#!/bin/sh
# The layer check on a copy of the sources: it passes as they are, and fails, naming the file
# and the include, on each planted include that breaks the order.
# Usage: check_layers_test.sh CHECK_SCRIPT ROOT
set -u
check=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
  rm -rf "$work/copy"
  mkdir -p "$work/copy"
  cp -R "$root/src" "$root/tests" "$work/copy/"
}

fresh_copy
if ! sh "$check" "$work/copy" > "$work/out" 2>&1; then
  echo "FAIL: the unchanged copy does not pass:"
  cat "$work/out"
  failures=$((failures + 1))
fi

# file | planted line | what the check must say
while IFS='|' read -r file planted says; do
  fresh_copy
  # The planted line goes right after the first line, before the file's own includes.
  sed -i "1a\\
$planted" "$work/copy/$file"
  if sh "$check" "$work/copy" > "$work/out" 2>&1; then
    echo "FAIL: $file with $planted passes"
    failures=$((failures + 1))
  elif ! grep -qF "$file:2: includes $says" "$work/out"; then
    echo "FAIL: $file with $planted: the message does not name the file and the include:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done <<'CASES'
src/render/Surface.cpp|#include "session/Editor.h"|"session/Editor.h": render must not include session, which comes after it
src/gamedata/Text.cpp|#include "script/Game.h"|"script/Game.h": gamedata must not include script, which comes after it
src/characters/Blaedit.cpp|#include "workspace/Mainedit.h"|"workspace/Mainedit.h": characters must not include workspace, a sibling
src/panels/MapPanel.cpp|#include "mapeditor/MapView.h"|"mapeditor/MapView.h": panels see of mapeditor only the tools
src/mapeditor/MapView.cpp|#include "panels/MapPanel.h"|"panels/MapPanel.h": mapeditor must not include panels, which comes after it
src/tool/main.cpp|#include "session/QtText.h"|"session/QtText.h": tool must not include session, a sibling
src/app/main.cpp|#include "tool/Commands.h"|"tool/Commands.h": tool belongs to zarvenia-tool
src/script/World.h|#include <QString>|<QString>: script is Qt-free
src/render/DrawMap.cpp|#include <QWidget>|<QWidget>: render is Qt-free
src/render/DrawScene.cpp|#include <QImage>|<QImage>: render is Qt-free
src/render/Surface.cpp|#include "qtsurface/SurfaceImage.h"|"qtsurface/SurfaceImage.h": render must not include qtsurface, which comes after it
src/qtsurface/SurfaceImage.cpp|#include <QWidget>|<QWidget>: qtsurface uses Qt Gui only
tests/render/DrawMapTest.cpp|#include <QWidget>|<QWidget>: render uses Qt Gui only
tests/panels/PanelControlsTest.cpp|#include "workspace/Mainedit.h"|"workspace/Mainedit.h": panels must not include workspace, which comes after it
src/mapeditor/PencilTool.cpp|#include "mapeditor/MapView.h"|"mapeditor/MapView.h": a tool sees the view only through ToolCanvas
src/mapeditor/EventTools.h|#include "mapeditor/MapView.h"|"mapeditor/MapView.h": a tool sees the view only through ToolCanvas
CASES

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
