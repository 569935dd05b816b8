// The line tools.
#include "mapeditor/LineTool.h"

#include "editing/MapCellsEdit.h"
#include "mapeditor/EventTools.h"
#include "mapeditor/MapView.h"
#include "script/Game.h"
#include "session/Repaint.h"

void LineTool::Press(MapView& v, const ToolPoint& p) {
  if (!p.valid || !v.OnMap(p.column, p.row)) return;
  const Game& g = v.editor().game;
  MapViewState& s = v.state;
  s.StrX = static_cast<Integer>(p.column);
  s.StrY = static_cast<Integer>(p.row);
  s.SelectionMask.Reset(g.MapWidth, g.MapHeight);
  s.SelectionActive = true;
}

void LineTool::Move(MapView& v, const ToolPoint& p) {
  MapViewState& s = v.state;
  if (!s.SelectionActive || !p.valid || !v.OnMap(p.column, p.row)) return;
  std::fill(s.SelectionMask.cells.begin(), s.SelectionMask.cells.end(), uint8_t{0});
  for (const CellPos& c : MarkLine(s.StrX, s.StrY, p.column, p.row))
    if (s.SelectionMask.Inside(c.X, c.Y)) s.SelectionMask(c.X, c.Y) = 1;
  DrawMap(v.editor());
}

void LineTool::Release(MapView& v, const ToolPoint&) {
  MapViewState& s = v.state;
  std::vector<CellPos> cells;
  for (int y = 1; y <= s.SelectionMask.H; ++y)
    for (int x = 1; x <= s.SelectionMask.W; ++x)
      if (s.SelectionMask(x, y)) {
        cells.push_back({x, y});
        s.SelectionMask(x, y) = 0;
      }
  s.SelectionActive = false;
  if (!cells.empty()) Paint(v, cells);
}

void LineTool::Paint(MapView& v, const std::vector<CellPos>& cells) {
  Editor& e = v.editor();
  Game& g = e.game;
  auto edit = std::make_unique<MapCellsEdit>(e.tools.paintingDoodads ? MapLayer::Doodads : MapLayer::Tiles,
                                             "Linie");
  // A number the layer cannot hold (no tile selected) is passed over by Set.
  for (const CellPos& c : cells) edit->Set(g, c.X, c.Y, e.SelIndex);
  if (!edit->Empty()) e.History.Record(std::move(edit));
}

void EventLineTool::Paint(MapView& v, const std::vector<CellPos>& cells) {
  PaintEventCells(v.editor(), cells, "Linie");
}
