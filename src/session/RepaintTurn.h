// The notices that make the map view draw, and one turn of repaints. Only the view draws
// itself (MapView::DrawMap); everybody else says what changed: the whole picture (RepaintView)
// or some map cells (RepaintCells). While a turn is held (a mouse event on the view, or a
// handler whose edit is followed by more changes the view shows), the cells the edits change
// are gathered, and so is a whole picture an edit asks for; the handler's own RepaintView draws
// them with the whole view where the handler's order has it, and what is left is drawn once when
// the turn ends.
#pragma once
#include "editing/EditCommand.h"

struct Editor;

// What the view is to draw anew at the end of the turn.
struct ViewDamage {
  int holds = 0;       // turns held, nested
  CellArea cells;      // map cells, with the sprites that reach into them
  bool whole = false;  // the whole picture, asked for by an edit while the turn is held
};

class RepaintTurn {
 public:
  explicit RepaintTurn(Editor& e);
  ~RepaintTurn();
  RepaintTurn(const RepaintTurn&) = delete;
  RepaintTurn& operator=(const RepaintTurn&) = delete;

 private:
  Editor& e_;
};

// The view draws its whole picture anew now (DrawMap), and with it the cells the turn gathered.
// Nothing in modes 4 to 6, where the view shows no picture of the data, or without a view.
void RepaintView(Editor& e);
// The whole picture is to be drawn anew after an edit: at once, or, while a turn is held, when
// it ends (the handler's own RepaintView draws it earlier, and it is not drawn twice).
void RepaintWhole(Editor& e);
// Map cells x0..x1 by y0..y1 are to be drawn anew; merged with what the turn gathered.
void RepaintCells(Editor& e, const CellArea& cells);
