// The doodad rectangle tool.
#include "mapeditor/DoodadRectTool.h"

#include <algorithm>

#include "editing/ReplaceEntry.h"
#include "session/EditorState.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "script/Game.h"

namespace {
bool DoodadChosen(const Editor& e) {
  const Game& g = e.game;
  return !g.DoodadSetName.empty() && e.SelIndex >= 1 && e.SelIndex <= g.DoodadCount();
}
}  // namespace

void DoodadRectTool::Press(ToolCanvas& v, const ToolPoint& p) { Change(v, p, false); }
void DoodadRectTool::Move(ToolCanvas& v, const ToolPoint& p) { Change(v, p, true); }

void DoodadRectTool::Change(ToolCanvas& v, const ToolPoint& p, bool corner) {
  Editor& e = v.editor();
  Game& g = e.game;
  if (!DoodadChosen(e)) return;
  const bool mask = e.tools.editingDoodadMask;
  Doodad d = g.Doodads[e.SelIndex];
  if (!corner) {
    (mask ? d.MaskX : d.X) = static_cast<Integer>(p.bx);
    (mask ? d.MaskY : d.Y) = static_cast<Integer>(p.by);
  } else {
    // Picture and mask share the size; a corner left of or above the edge gives 0.
    d.Width = static_cast<Integer>(std::max(0, p.bx - (mask ? d.MaskX : d.X)));
    d.Height = static_cast<Integer>(std::max(0, p.by - (mask ? d.MaskY : d.Y)));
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
