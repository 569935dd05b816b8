// The tile rectangle tool.
#include "mapeditor/TileRectTool.h"

#include "editing/ReplaceEntry.h"
#include "session/EditorState.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "session/GridStep.h"
#include "script/Game.h"

namespace {
bool TileChosen(const Editor& e) {
  const Game& g = e.game;
  return !g.TilesetName.empty() && e.SelIndex >= 1 && e.SelIndex <= g.TileCount();
}
}  // namespace

void TileRectTool::Press(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  Game& g = e.game;
  if (!TileChosen(e)) return;
  Tile t = g.Tiles[e.SelIndex];
  t.X = static_cast<Integer>(p.bx);
  t.Y = static_cast<Integer>(p.by);
  if (e.viewOptions.snap) {
    // The tile the pointer is in, on the tile grid.
    const GridStep step = CurrentGridStep(e);
    t.X = static_cast<Integer>(SnapDown(p.bx, step.w));
    t.Y = static_cast<Integer>(SnapDown(p.by, step.h));
  }
  // The press and every move of one drag are one step: replacements of one tile merge.
  if (t != g.Tiles[e.SelIndex]) e.History.Push(ReplaceTile(e.SelIndex, t, "Tile-Position"), g, true);
  RefreshingGuard guard(e);
  e.refreshPanels(true);
}

void TileRectTool::Release(ToolCanvas& v, const ToolPoint&) {
  Editor& e = v.editor();
  if (!TileChosen(e)) return;
  RefreshingGuard guard(e);
  e.refreshPanels(true);
}

void TileRectTool::Finish(ToolCanvas& v) { v.editor().History.CloseStep(); }
