// The flood fill.
#include "mapeditor/FloodFillTool.h"

#include "editing/MapCellsEdit.h"
#include "editing/TerrainBrush.h"
#include "editing/ToolCells.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "script/Game.h"
#include "mapeditor/ToolPictures.h"

// Fills a connected area from a single press on the map, as one history step. Only Press is
// overridden, so dragging on or releasing changes nothing more.
const ToolAbout FloodFillTool::kAbout{
    .name = "Füllen",
    .drawPicture = DrawBucketPicture,
    .cursor = ToolCursor::Bucket,
    .needs = ToolNeeds::Tiles,
    .pressNeedsTile = true,
    .takesTerrain = true,
};

void FloodFillTool::Press(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  Game& g = e.game;
  if (e.tools.paintingDoodads || !p.valid || !v.OnMap(p.column, p.row)) return;
  auto edit = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Füllen");
  // A chosen terrain goes before the palette tile. Without one, a press on a cell that already
  // holds SelIndex skips the search and leaves the edit empty, so no step is recorded.
  if (e.tools.terrain > 0) {
    // The area of equal terrain corners takes the terrain, and its border the fitting tiles.
    for (const StampCell& c : PaintTerrain(g, e.tools.terrain, TerrainRegion(g, p.column, p.row)))
      edit->Set(g, c.X, c.Y, c.Tile);
  } else if (g.MapCells(p.column, p.row).Tile != e.SelIndex)
    for (const CellPos& c : FloodFill(g, p.column, p.row)) edit->Set(g, c.X, c.Y, e.SelIndex);
  if (!edit->Empty()) e.History.Record(std::move(edit));
  e.refreshPanels(true);
}
