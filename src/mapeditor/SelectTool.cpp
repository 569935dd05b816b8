// The map tool "Auswahl".
#include "mapeditor/SelectTool.h"

#include <algorithm>

#include "mapeditor/ToolCanvas.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "mapeditor/ToolPictures.h"

// Selecting and copying cells needs no tile, so the tool stays chosen when none is.
const ToolAbout SelectTool::kAbout{
    .name = "Auswahl",
    .drawPicture = DrawSelectPicture,
    .keptWithoutTile = true,
};

namespace {

// The pointer's cell, kept on the map: a drag beyond the edge selects up to the edge.
bool CellOnMap(const Editor& e, const ToolPoint& p, int& x, int& y) {
  const Game& g = e.game;
  if (!p.valid || g.MapWidth < 1 || g.MapHeight < 1) return false;
  x = std::clamp(p.column, 1, static_cast<int>(g.MapWidth));
  y = std::clamp(p.row, 1, static_cast<int>(g.MapHeight));
  return true;
}

}  // namespace

void SelectTool::Press(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  int x = 0, y = 0;
  if (!CellOnMap(e, p, x, y)) return;
  e.selection.active = true;
  e.selection.generation = e.game.MapCells.generation;
  e.selection.x0 = e.selection.x1 = x;
  e.selection.y0 = e.selection.y1 = y;
  v.Repaint();
}

void SelectTool::Move(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  int x = 0, y = 0;
  if (!e.selection.On(e.game) || !CellOnMap(e, p, x, y)) return;
  if (x == e.selection.x1 && y == e.selection.y1) return;
  e.selection.x1 = x;
  e.selection.y1 = y;
  v.Repaint();
}
