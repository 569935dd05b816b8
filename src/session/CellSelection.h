// The map cells the "Auswahl" tool selected, and what Ctrl+C copied of a map.
#pragma once
#include <algorithm>
#include <cstdint>

#include "gamedata/GameData.h"

struct CellSelection {
  // A rectangle of cells between the pressed cell (x0, y0) and the cell the drag reached.
  bool active = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The frame's dashes move by one step each tick of the view's frame clock.
  int phase = 0;
  // The map grid the cells were selected on: another map, or a new size, ends the selection.
  uint64_t generation = 0;
  bool On(const GameData& g) const { return active && g.MapCells.generation == generation; }
  int Left() const { return std::min(x0, x1); }
  int Top() const { return std::min(y0, y1); }
  int Right() const { return std::max(x0, x1); }
  int Bottom() const { return std::max(y0, y1); }
  int Width() const { return Right() - Left() + 1; }
  int Height() const { return Bottom() - Top() + 1; }

  // Both layers of the cells copied last (Ctrl+C); empty until then.
  bool hasCopy = false;
  Grid<MapCell> copy;
};
