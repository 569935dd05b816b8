// The map pipette; it changes no data and makes no step of the history.
#include "mapeditor/PipetteTool.h"

#include "mapeditor/MapView.h"
#include "script/Game.h"

void PipetteTool::Press(MapView& v, const ToolPoint& p) {
  Editor& e = v.editor();
  if (e.tools.paintingDoodads || !p.valid || !v.OnMap(p.column, p.row)) return;
  e.SelIndex = e.game.MapCells(p.column, p.row).Tile;
  e.refreshPanels(true);
}
