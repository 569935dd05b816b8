// The map pipette; it changes no data and makes no step of the history.
#include "mapeditor/PipetteTool.h"

#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "script/Game.h"
#include "mapeditor/ToolPictures.h"

const ToolAbout PipetteTool::kAbout{
    .name = "Pipette",
    .drawPicture = DrawPipettePicture,
    .cursor = ToolCursor::Pipette,
};

void PipetteTool::Press(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  if (e.tools.paintingDoodads || !p.valid || !v.OnMap(p.column, p.row)) return;
  e.SelIndex = e.game.MapCells(p.column, p.row).Tile;
  e.refreshPanels(true);
}
