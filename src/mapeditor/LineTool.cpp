// The line tools.
#include "mapeditor/LineTool.h"

#include "editing/MapCellsEdit.h"
#include "mapeditor/EventTools.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "script/Game.h"
#include "mapeditor/ToolPictures.h"

// Without a chosen tile a line only marks its cells: writing passes over a number the layer cannot
// hold.
const ToolAbout LineTool::kAbout{
    .name = "Linie",
    .drawPicture = DrawLinePicture,
    .cursor = ToolCursor::Pencil,
    .needs = ToolNeeds::TileOrDoodads,
};

const ToolAbout EventLineTool::kAbout{
    .name = "Linie",
    .drawPicture = DrawLinePicture,
    .cursor = ToolCursor::Pencil,
};

// Press only fixes the line's start and sizes the mask to the map; the cells are marked by Move.
void LineTool::Press(ToolCanvas& v, const ToolPoint& p) {
  if (!p.valid || !v.OnMap(p.column, p.row)) return;
  const Game& g = v.editor().game;
  MapViewState& s = v.State();
  s.StrX = static_cast<Integer>(p.column);
  s.StrY = static_cast<Integer>(p.row);
  s.SelectionMask.Reset(g.MapWidth, g.MapHeight);
  s.SelectionActive = true;
}

void LineTool::Move(ToolCanvas& v, const ToolPoint& p) {
  MapViewState& s = v.State();
  // Leaving before the mask is cleared keeps the last line shown while the pointer is beyond the
  // map.
  if (!s.SelectionActive || !p.valid || !v.OnMap(p.column, p.row)) return;
  // The line is marked afresh from its start on each move, so the previous marks must go first.
  // Dragging from (2, 2) to (5, 2) and on to (2, 5) leaves only the second line marked.
  std::fill(s.SelectionMask.cells.begin(), s.SelectionMask.cells.end(), uint8_t{0});
  for (const CellPos& c : MarkLine(s.StrX, s.StrY, p.column, p.row))
    if (s.SelectionMask.Inside(c.X, c.Y)) s.SelectionMask(c.X, c.Y) = 1;
  v.Repaint();
}

// The cells come from the mask and not from the release point, so letting go beyond the map's edge
// still paints the last line marked.
void LineTool::Release(ToolCanvas& v, const ToolPoint&) {
  MapViewState& s = v.State();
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

void LineTool::Paint(ToolCanvas& v, const std::vector<CellPos>& cells) {
  Editor& e = v.editor();
  Game& g = e.game;
  auto edit = std::make_unique<MapCellsEdit>(e.tools.paintingDoodads ? MapLayer::Doodads : MapLayer::Tiles,
                                             "Linie");
  // A number the layer cannot hold (no tile selected) is passed over by Set.
  for (const CellPos& c : cells) edit->Set(g, c.X, c.Y, e.SelIndex);
  if (!edit->Empty()) e.History.Record(std::move(edit));
}

// Only the writing differs from the map's line; marking and collecting the cells are inherited.
void EventLineTool::Paint(ToolCanvas& v, const std::vector<CellPos>& cells) {
  PaintEventCells(v.editor(), cells, "Linie");
}
