// The map pencil.
#include "mapeditor/PencilTool.h"

#include "editing/ToolCells.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "script/Game.h"
#include "mapeditor/ToolPictures.h"

const ToolAbout PencilTool::kAbout{
    .name = "Stift",
    .drawPicture = DrawPencilPicture,
    .cursor = ToolCursor::Pencil,
    .needs = ToolNeeds::TileOrDoodads,
    .pressNeedsTile = true,
};

void PencilTool::Press(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  Game& g = e.game;
  if (!p.valid) return;
  if (!e.tools.paintingDoodads) {
    trail_.Start(p.column, p.row);
    PaintTile(v, p.column, p.row);
    return;
  }
  if (!v.OnMap(p.column, p.row)) return;
  if (g.MapCells(p.column, p.row).Doodad == e.SelIndex) return;
  auto edit = std::make_unique<MapCellsEdit>(MapLayer::Doodads, "Stift");
  edit->Set(g, p.column, p.row, e.SelIndex);
  if (edit->Empty()) return;
  e.History.Record(std::move(edit));
}

void PencilTool::Move(ToolCanvas& v, const ToolPoint& p) {
  // A drag paints a trail in the tile layer only: every cell on the line from the pointer's
  // last cell, however far the pointer jumped between two moves.
  if (v.editor().tools.paintingDoodads || !p.valid) return;
  if (!trail_.Active()) {
    trail_.Start(p.column, p.row);
    PaintTile(v, p.column, p.row);
    return;
  }
  for (const CellPos& c : trail_.MoveTo(p.column, p.row)) PaintTile(v, c.X, c.Y);
}

void PencilTool::PaintTile(ToolCanvas& v, int column, int row) {
  Game& g = v.editor().game;
  if (!v.OnMap(column, row)) return;
  const ToolPoint p{column, row, true};
  const Integer tile = v.editor().SelIndex;
  if (g.MapCells(p.column, p.row).Tile == tile || !LayerTakes(g, MapLayer::Tiles, tile)) return;
  // Another map was loaded under the held button: what the stroke wrote belonged to the old one,
  // and the drag goes on as a stroke of the new map.
  if (stroke_ && stroke_->Stale(g)) stroke_.reset();
  if (!stroke_) stroke_ = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stift");
  stroke_->Set(g, p.column, p.row, tile);
  v.DrawCellTile(p.column, p.row, tile);
  v.Show();
}

void PencilTool::Finish(ToolCanvas& v) {
  trail_.End();
  if (!stroke_) return;
  std::unique_ptr<MapCellsEdit> stroke = std::move(stroke_);
  if (!stroke->Empty() && !stroke->Stale(v.editor().game)) v.editor().History.Record(std::move(stroke));
}
