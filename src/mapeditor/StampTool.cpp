// The stamp on the map.
#include "mapeditor/StampTool.h"

#include "editing/EditGroup.h"
#include "editing/MapCellsEdit.h"
#include "editing/ToolCells.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "mapeditor/StampForm.h"
#include "script/Game.h"

// Turns pointer events on the map into two stamp actions, chosen by the mode of the visible stamp
// window. While placing, a press writes the stamp's tiles and any fitting doodads as one history
// entry, and hovering frames the cells the stamp would cover. While capturing, a press stores the
// start cell in the view state, moves stretch a frame from it, and the release reads the cells
// between start and pointer and hands them to the window. Without a visible stamp window, or with
// an invalid point, the events do nothing.
void StampTool::Press(ToolCanvas& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  Editor& e = v.editor();
  Game& g = e.game;
  if (!form || !p.valid) return;
  if (form->Placing()) {
    auto edit = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stempel");
    for (const StampCell& c : PlaceStamp(g, form->Stamp, p.column, p.row)) edit->Set(g, c.X, c.Y, c.Tile);
    // Cells copied from the map bring their doodads along, in the same step.
    const Grid<Integer>& doodads = form->StampDoodads;
    // The doodads must match the stamp in width, height and cell count, because they are laid cell
    // for cell over the same area; otherwise only the tiles are placed.
    if (doodads.W == form->Stamp.W && doodads.H == form->Stamp.H && !doodads.cells.empty() &&
        form->StampDoodads.cells.size() == form->Stamp.cells.size()) {
      auto sprites = std::make_unique<MapCellsEdit>(MapLayer::Doodads, "Stempel");
      // Grid indices start at 1, so doodad (1, 1) lands on the pressed cell: with a press in
      // column 5, x = 3 goes to column 7.
      for (int y = 1; y <= doodads.H; ++y)
        for (int x = 1; x <= doodads.W; ++x)
          sprites->Set(g, p.column + x - 1, p.row + y - 1, doodads(x, y));
      if (!sprites->Empty()) {
        auto both = std::make_unique<EditGroup>("Stempel");
        if (!edit->Empty()) both->Add(std::move(edit), g);
        both->Add(std::move(sprites), g);
        e.History.Record(std::move(both));
        e.refreshPanels(true);
        // The tile edit may have been moved into the group by now, so the code below must not run.
        return;
      }
    }
    if (!edit->Empty()) e.History.Record(std::move(edit));
    e.refreshPanels(true);  // the view is repainted on the release
  } else if (form->Capturing() && v.OnMap(p.column, p.row)) {
    v.State().StrX = static_cast<Integer>(p.column);
    v.State().StrY = static_cast<Integer>(p.row);
    form->StampWidth = form->StampHeight = 1;
    v.Repaint();
    v.InvertCells(p.column, p.row, 1, 1);
    v.Show();
  }
}

void StampTool::Move(ToolCanvas& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  const MapViewState& s = v.State();
  // A start coordinate below 1 means that no press has begun a capture.
  if (!form || !form->Capturing() || s.StrX < 1 || s.StrY < 1 || !p.valid ||
      !v.OnMap(p.column, p.row))
    return;
  const CellPos size = CaptureSize(s.StrX, s.StrY, p.column, p.row);
  form->StampWidth = size.X;
  form->StampHeight = size.Y;
  // The repaint removes the previous frame first; inverting over it would turn the shared cells
  // back to normal.
  v.Repaint();
  v.InvertCells(s.StrX, s.StrY, size.X, size.Y);
  v.Show();
}

void StampTool::Release(ToolCanvas& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  const MapViewState& s = v.State();
  if (!form || !form->Capturing() || s.StrX < 1 || s.StrY < 1 || !p.valid) return;
  Grid<Integer> stamp;
  // When no stamp can be captured, the window is handed nothing.
  if (!CaptureStamp(v.editor().game, s.StrX, s.StrY, p.column, p.row, stamp)) return;
  v.editor().refreshPanels(true);
  form->TakeCapture(stamp);
}

void StampTool::Hover(ToolCanvas& v, const ToolPoint& p) {
  StampForm* form = v.VisibleStampForm();
  if (!form || !form->Placing() || !p.valid) return;
  v.Repaint();
  v.InvertCells(p.column, p.row, form->StampWidth, form->StampHeight);
  v.Show();
}
