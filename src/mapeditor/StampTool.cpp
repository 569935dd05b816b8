// The stamp on the map.
#include "mapeditor/StampTool.h"

#include "editing/MapCellsEdit.h"
#include "editing/ToolCells.h"
#include "mapeditor/MapView.h"
#include "mapeditor/StampForm.h"
#include "script/Game.h"
#include "session/Repaint.h"

void StampTool::Press(MapView& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  Editor& e = v.editor();
  Game& g = e.game;
  if (!form || !p.valid) return;
  if (form->Placing()) {
    auto edit = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stempel");
    for (const StampCell& c : PlaceStamp(g, form->Stamp, p.column, p.row)) edit->Set(g, c.X, c.Y, c.Tile);
    if (!edit->Empty()) e.History.Record(std::move(edit));
    e.refreshPanels(true);  // the view is repainted on the release
  } else if (form->Capturing() && v.OnMap(p.column, p.row)) {
    v.state.StrX = static_cast<Integer>(p.column);
    v.state.StrY = static_cast<Integer>(p.row);
    form->StampWidth = form->StampHeight = 1;
    DrawMap(e);
    v.InvertCells(p.column, p.row, 1, 1);
    v.surface.Refresh();
  }
}

void StampTool::Move(MapView& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  const MapViewState& s = v.state;
  if (!form || !form->Capturing() || s.StrX < 1 || s.StrY < 1 || !p.valid ||
      !v.OnMap(p.column, p.row))
    return;
  const CellPos size = CaptureSize(s.StrX, s.StrY, p.column, p.row);
  form->StampWidth = size.X;
  form->StampHeight = size.Y;
  DrawMap(v.editor());
  v.InvertCells(s.StrX, s.StrY, size.X, size.Y);
  v.surface.Refresh();
}

void StampTool::Release(MapView& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  const MapViewState& s = v.state;
  if (!form || !form->Capturing() || s.StrX < 1 || s.StrY < 1 || !p.valid) return;
  Grid<Integer> stamp;
  if (!CaptureStamp(v.editor().game, s.StrX, s.StrY, p.column, p.row, stamp)) return;
  v.editor().refreshPanels(true);
  form->TakeCapture(stamp);
}

void StampTool::Hover(MapView& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  if (!form || !form->Placing() || !p.valid) return;
  DrawMap(v.editor());
  v.InvertCells(p.column, p.row, form->StampWidth, form->StampHeight);
  v.surface.Refresh();
}
