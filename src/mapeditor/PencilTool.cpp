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
    dragging_ = true;
    lastColumn_ = p.column;
    lastRow_ = p.row;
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
  if (!dragging_) {
    dragging_ = true;
    lastColumn_ = p.column;
    lastRow_ = p.row;
    PaintTile(v, p.column, p.row);
    return;
  }
  const std::vector<CellPos> line = MarkLine(lastColumn_, lastRow_, p.column, p.row);
  for (size_t i = 1; i < line.size(); ++i) PaintTile(v, line[i].X, line[i].Y);
  lastColumn_ = p.column;
  lastRow_ = p.row;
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
  dragging_ = false;
  if (!stroke_) return;
  std::unique_ptr<MapCellsEdit> stroke = std::move(stroke_);
  if (!stroke->Empty() && !stroke->Stale(v.editor().game)) v.editor().History.Record(std::move(stroke));
}
