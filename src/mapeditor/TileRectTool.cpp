// The tile rectangle tool.
#include "mapeditor/TileRectTool.h"

#include "editing/ReplaceEntry.h"
#include "gamedata/EditorState.h"
#include "mapeditor/MapView.h"
#include "script/Game.h"
#include "session/Repaint.h"

namespace {
bool TileChosen(const Game& g) {
  return !g.TilesetName.empty() && g.SelIndex >= 1 && g.SelIndex <= g.TileCount();
}
}  // namespace

void TileRectTool::Press(MapView& v, const ToolPoint& p) {
  Editor& e = v.editor();
  Game& g = e.game;
  if (!TileChosen(g)) return;
  Tile t = g.Tiles[g.SelIndex];
  t.X = static_cast<Integer>(p.bx);
  t.Y = static_cast<Integer>(p.by);
  // The press and every move of one drag are one step: replacements of one tile merge.
  if (t != g.Tiles[g.SelIndex]) e.History.Push(ReplaceTile(g.SelIndex, t, "Tile-Position"), g, true);
  RefreshingGuard guard(g);
  e.refreshPanels(true);
  DrawMap(e);
}

void TileRectTool::Release(MapView& v, const ToolPoint&) {
  Editor& e = v.editor();
  if (!TileChosen(e.game)) return;
  RefreshingGuard guard(e.game);
  e.refreshPanels(true);
}

void TileRectTool::Finish(MapView& v) { v.editor().History.CloseStep(); }
