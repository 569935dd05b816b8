// The terrain brush.
#include "mapeditor/TerrainBrushTool.h"

#include <QPainter>

#include "editing/ToolCells.h"
#include "mapeditor/ToolCanvas.h"
#include "script/Game.h"
#include "session/Editor.h"

namespace {

// Three patches of ground meeting at a corner.
void DrawTerrainPicture(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(84, 146, 58));
  p.drawRect(1, 1, 14, 14);
  p.setBrush(QColor(164, 122, 80));
  p.drawPolygon(QPolygon({QPoint(1, 9), QPoint(7, 7), QPoint(9, 1), QPoint(1, 1)}));
  p.setBrush(QColor(40, 94, 170));
  p.drawEllipse(8, 8, 7, 7);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(Qt::NoBrush);
  p.drawRect(1, 1, 14, 14);
}

}  // namespace

const ToolAbout TerrainBrushTool::kAbout{
    .name = "Gelände",
    .drawPicture = DrawTerrainPicture,
    .tip = "Gelände: malt das im Kartenpanel gewählte Gelände mit passenden Rändern und Ecken",
    .cursor = ToolCursor::Pencil,
    .keptWithoutTile = true,
};

void TerrainBrushTool::Press(ToolCanvas& v, const ToolPoint& p) {
  if (v.editor().tools.paintingDoodads || !p.valid) return;
  trail_.Start(p.column, p.row);
  painter_ = std::make_unique<TerrainPainter>(v.editor().game);
  Paint(v, {{p.column, p.row}});
}

void TerrainBrushTool::Move(ToolCanvas& v, const ToolPoint& p) {
  if (v.editor().tools.paintingDoodads || !p.valid) return;
  if (!trail_.Active()) {
    Press(v, p);
    return;
  }
  // Every cell on the line from the last one, however far the pointer jumped.
  const std::vector<CellPos> line = trail_.MoveTo(p.column, p.row);
  if (!line.empty()) Paint(v, line);
}

void TerrainBrushTool::Paint(ToolCanvas& v, const std::vector<CellPos>& cells) {
  Game& g = v.editor().game;
  if (!painter_) painter_ = std::make_unique<TerrainPainter>(g);
  const std::vector<StampCell> changed = painter_->Paint(g, v.editor().tools.terrain, cells);
  if (changed.empty()) return;
  // Another map was loaded under the held button: the drag goes on as a stroke of the new map.
  if (stroke_ && stroke_->Stale(g)) stroke_.reset();
  if (!stroke_) stroke_ = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Gelände");
  for (const StampCell& c : changed) {
    stroke_->Set(g, c.X, c.Y, c.Tile);
    v.DrawCellTile(c.X, c.Y, c.Tile);
  }
  v.Show();
}

void TerrainBrushTool::Finish(ToolCanvas& v) {
  trail_.End();
  painter_.reset();
  if (!stroke_) return;
  std::unique_ptr<MapCellsEdit> stroke = std::move(stroke_);
  if (!stroke->Empty() && !stroke->Stale(v.editor().game)) v.editor().History.Record(std::move(stroke));
}
