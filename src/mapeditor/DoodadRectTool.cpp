// The doodad rectangle tool.
#include "mapeditor/DoodadRectTool.h"

#include <algorithm>

#include "editing/ReplaceEntry.h"
#include "session/EditorState.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "session/GridStep.h"
#include "script/Game.h"

namespace {
bool DoodadChosen(const Editor& e) {
  const Game& g = e.game;
  return !g.DoodadSetName.empty() && e.SelIndex >= 1 && e.SelIndex <= g.DoodadCount();
}
}  // namespace

void DoodadRectTool::Press(ToolCanvas& v, const ToolPoint& p) { SetCorner(v, p, false); }
void DoodadRectTool::Move(ToolCanvas& v, const ToolPoint& p) { SetCorner(v, p, true); }

void DoodadRectTool::SetCorner(ToolCanvas& v, const ToolPoint& p, bool corner) {
  Editor& e = v.editor();
  Game& g = e.game;
  if (!DoodadChosen(e)) return;
  const bool mask = e.tools.editingDoodadMask;
  Doodad d = g.Doodads[e.SelIndex];
  // With snapping, the corner pressed is that of the grid cell under the pointer, the corner
  // dragged the grid line nearest to it; the grid keeps the step the press began with.
  int bx = p.bx, by = p.by;
  if (e.viewOptions.snap) {
    if (!corner) snapStep_ = CurrentGridStep(e);
    bx = corner ? SnapNearest(p.bx, snapStep_.w) : SnapDown(p.bx, snapStep_.w);
    by = corner ? SnapNearest(p.by, snapStep_.h) : SnapDown(p.by, snapStep_.h);
  }
  if (!corner) {
    (mask ? d.MaskX : d.X) = static_cast<Integer>(bx);
    (mask ? d.MaskY : d.Y) = static_cast<Integer>(by);
  } else {
    // Picture and mask share the size; a corner left of or above the edge gives 0.
    d.Width = static_cast<Integer>(std::max(0, bx - (mask ? d.MaskX : d.X)));
    d.Height = static_cast<Integer>(std::max(0, by - (mask ? d.MaskY : d.Y)));
  }
  if (!(d == g.Doodads[e.SelIndex]))
    e.History.Push(ReplaceDoodad(MapDoodads, e.SelIndex, d, "Doodad-Rechteck"), g, true);
}

void DoodadRectTool::Release(ToolCanvas& v, const ToolPoint&) {
  Editor& e = v.editor();
  e.drawPalettes(true);
  e.refreshPanels(true);
}

void DoodadRectTool::Finish(ToolCanvas& v) { v.editor().History.CloseStep(); }
