#!/bin/sh
# Checks the include lines of src/ and tests/ against the order of the layers.
#
#   parallel, gamedata -> script, editing -> play -> render -> qtsurface, web -> tmx, webexport
#            -> session -> mapeditor -> panels -> workspace, characters, scripteditor, playscreen
#            -> app
#
# A file includes only folders before its own (folders on one line are siblings and do not
# include each other); tool (zarvenia-tool) stands beside session, on the core, play, render and
# tmx only, and no other folder includes it.
# web is the browser's engine (emscripten) and, like the core, includes no Qt header.
# tests/<folder> is held to the rules of src/<folder>; tests/support holds shared fixtures (up to
# whole editor sessions) and may be included from every test, and itself include any folder.
# parallel, gamedata, script, editing, play and render include no Qt header (render's tests may build
# and read their pictures with Qt Gui and qtsurface, as the desktop does, but include no Qt
# Widgets header); qtsurface, Qt's side of render's surfaces, includes no Qt Widgets header
# either. The mouse tools of mapeditor (the files named *Tool or *Tools)
# see the map view only through its narrow ToolCanvas, never "mapeditor/MapView.h"; the panels see
# of mapeditor only the tools (the files named Tool* or *Tool or *Tools), whose buttons they hold.
#
# Usage: scripts/check_layers.sh [ROOT]   (ROOT defaults to the repository holding this script)
# Prints one line per offending include and exits 1; exits 0 when every include is in order.
set -eu

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
if [ ! -d "$root/src" ]; then
  echo "check_layers: no src folder in $root" >&2
  exit 2
fi

# The headers of Qt Widgets, where the system has them; otherwise the common ones.
widgets=""
for d in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
  if [ -d "$d" ]; then
    widgets=$(ls "$d" | grep '^Q[A-Za-z]*$' | tr '\n' ' ')
    break
  fi
done
if [ -z "$widgets" ]; then
  widgets="QAbstractButton QAction QApplication QButtonGroup QCheckBox QComboBox QDialog QFrame
  QGroupBox QInputDialog QLabel QLineEdit QListWidget QMainWindow QMenu QMenuBar QMessageBox
  QPlainTextEdit QPushButton QScrollBar QToolButton QWidget"
fi

cd "$root"
dirs=src
if [ -d tests ]; then dirs="src tests"; fi
# shellcheck disable=SC2086
find $dirs -type f \( -name '*.h' -o -name '*.cpp' \) |
  sort |
  awk -v widgetList="$widgets" '
BEGIN {
  n = split("parallel:0 gamedata:0 script:1 editing:1 play:2 render:3 qtsurface:4 web:4 tmx:5 webexport:5 session:6 tool:6 " \
            "mapeditor:7 panels:8 workspace:9 characters:9 scripteditor:9 " \
            "playscreen:9 app:10 support:11", pairs, " ")
  for (i = 1; i <= n; i++) {
    split(pairs[i], kv, ":")
    rank[kv[1]] = kv[2] + 0
  }
  core["parallel"] = core["gamedata"] = core["script"] = core["editing"] = core["play"] = core["web"] = 1
  m = split(widgetList, wl, /[ \n\t]+/)
  for (i = 1; i <= m; i++) if (wl[i] != "") widget[wl[i]] = 1
  bad = 0
  files = 0
}
function report(file, lineno, inc, why) {
  printf "%s:%d: includes %s: %s\n", file, lineno, inc, why
  bad++
}
{
  file = $0
  split(file, parts, "/")
  folder = parts[2]
  if (!(folder in rank) || (parts[1] == "src" && folder == "support")) next
  files++
  lineno = 0
  while ((getline line < file) > 0) {
    lineno++
    if (line !~ /^[ \t]*#[ \t]*include/) continue
    if (match(line, /"[^"]+"/)) {
      inc = substr(line, RSTART + 1, RLENGTH - 2)
      shown = "\"" inc "\""
      angle = 0
    } else if (match(line, /<[^>]+>/)) {
      inc = substr(line, RSTART + 1, RLENGTH - 2)
      shown = "<" inc ">"
      angle = 1
    } else {
      continue
    }
    slash = index(inc, "/")
    top = slash ? substr(inc, 1, slash - 1) : ""
    base = inc
    sub(/.*\//, "", base)
    if (folder in core && angle && inc ~ /^Q/) {
      report(file, lineno, shown, folder " is Qt-free")
      continue
    }
    if (folder == "render" && parts[1] == "src" && angle && inc ~ /^Q/) {
      report(file, lineno, shown, "render is Qt-free")
      continue
    }
    if ((folder == "render" || folder == "qtsurface") && angle && (top == "QtWidgets" || base in widget)) {
      report(file, lineno, shown, folder " uses Qt Gui only, no widgets")
      continue
    }
    if (!angle && folder == "mapeditor" && file ~ /Tools?\.(h|cpp)$/ && inc == "mapeditor/MapView.h") {
      report(file, lineno, shown, "a tool sees the view only through ToolCanvas")
      continue
    }
    if (!angle && folder == "panels" && top == "mapeditor" && base !~ /^Tool/ && base !~ /Tools?\.h$/) {
      report(file, lineno, shown, "panels see of mapeditor only the tools")
      continue
    }
    if (angle || top == "" || !(top in rank) || top == folder || top == "support") continue
    # The tests of render make and read their pictures as the desktop does, through qtsurface.
    if (parts[1] == "tests" && folder == "render" && top == "qtsurface") continue
    if (top == "tool") {
      report(file, lineno, shown, "tool belongs to zarvenia-tool, nothing else includes it")
      continue
    }
    if (rank[top] > rank[folder])
      report(file, lineno, shown, folder " must not include " top ", which comes after it")
    else if (rank[top] == rank[folder])
      report(file, lineno, shown, folder " must not include " top ", a sibling on its layer")
  }
  close(file)
}
END {
  if (bad) {
    printf "check_layers: %d include(s) out of the layer order\n", bad > "/dev/stderr"
    exit 1
  }
  printf "check_layers: ok, %d files in order\n", files
}'
