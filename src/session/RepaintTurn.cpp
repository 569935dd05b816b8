// The turn of repaints.
#include "session/RepaintTurn.h"

#include "session/Editor.h"
#include "session/EditorState.h"

namespace {
// Two opposite corners are enough to stretch the rectangle; an empty area is skipped because its
// corners name no cells.
void Merge(CellArea& into, const CellArea& more) {
  if (more.Empty()) return;
  into.Add(more.x0, more.y0);
  into.Add(more.x1, more.y1);
}
}  // namespace

RepaintTurn::RepaintTurn(Editor& e) : e_(e) { ++e.viewDamage.holds; }

RepaintTurn::~RepaintTurn() {
  ViewDamage& d = e_.viewDamage;
  // With nested turns only the outermost one, which brings holds to 0, draws.
  if (--d.holds > 0) return;
  // Taken before drawing: what the drawing asks for starts a damage of its own.
  const CellArea cells = d.cells;
  const bool whole = d.whole;
  d.cells = CellArea{};
  d.whole = false;
  if (whole)
    RepaintView(e_);
  else if (!cells.Empty())
    emit e_.events.cellsChanged(cells.x0, cells.y0, cells.x1, cells.y1);
}

void RepaintView(Editor& e) {
  if (e.EditMode > kEventMode) return;
  // Whatever was gathered is part of the full picture, so it is dropped before the signal and a
  // held turn does not draw it again at its end.
  e.viewDamage.cells = CellArea{};
  e.viewDamage.whole = false;
  emit e.events.viewChanged();
}

void RepaintWhole(Editor& e) {
  if (e.viewDamage.holds > 0) {
    e.viewDamage.whole = true;
    return;
  }
  RepaintView(e);
}

void RepaintCells(Editor& e, const CellArea& cells) {
  if (cells.Empty()) return;
  if (e.viewDamage.holds > 0) {
    // The result is one rectangle: edits in two distant cells also redraw what lies between them.
    Merge(e.viewDamage.cells, cells);
    return;
  }
  emit e.events.cellsChanged(cells.x0, cells.y0, cells.x1, cells.y1);
}
