// The map pencil.
#include "mapeditor/PencilTool.h"

#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "script/Game.h"

void PencilTool::Press(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  Game& g = e.game;
  if (!p.valid || !v.OnMap(p.column, p.row)) return;
  if (!e.tools.paintingDoodads) {
    PaintTile(v, p);
    return;
  }
  if (g.MapCells(p.column, p.row).Doodad == e.SelIndex) return;
  auto edit = std::make_unique<MapCellsEdit>(MapLayer::Doodads, "Stift");
  edit->Set(g, p.column, p.row, e.SelIndex);
  if (edit->Empty()) return;
  e.History.Record(std::move(edit));
}

void PencilTool::Move(ToolCanvas& v, const ToolPoint& p) {
  // A drag paints a trail in the tile layer only.
  if (!v.editor().tools.paintingDoodads) PaintTile(v, p);
}

void PencilTool::PaintTile(ToolCanvas& v, const ToolPoint& p) {
  Game& g = v.editor().game;
  if (!p.valid || !v.OnMap(p.column, p.row)) return;
  const Integer tile = v.editor().SelIndex;
  if (g.MapCells(p.column, p.row).Tile == tile || !LayerTakes(g, MapLayer::Tiles, tile)) return;
  // Another map was loaded under the held button: what the stroke wrote belonged to the old one,
  // and the drag goes on as a stroke of the new map.
  if (stroke_ && clears_ != v.editor().History.Clears()) stroke_.reset();
  if (!stroke_) {
    stroke_ = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stift");
    clears_ = v.editor().History.Clears();
  }
  stroke_->Set(g, p.column, p.row, tile);
  v.DrawCellTile(p.column, p.row, tile);
  v.Show();
}

void PencilTool::Finish(ToolCanvas& v) {
  if (!stroke_) return;
  std::unique_ptr<MapCellsEdit> stroke = std::move(stroke_);
  EditHistory& history = v.editor().History;
  if (!stroke->Empty() && clears_ == history.Clears()) history.Record(std::move(stroke));
}
