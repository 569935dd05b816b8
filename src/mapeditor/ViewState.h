// What the map view keeps beside the game data: the line tool's marked cells, which the view
// highlights, and the start cell of a line or stamp capture.
#pragma once
#include <cstdint>

#include "gamedata/GameData.h"

struct MapViewState {
  // True from the press to the release of a line; while True the map view highlights the
  // cells marked in SelectionMask (1 = marked).
  bool SelectionActive = false;
  Grid<uint8_t> SelectionMask;
  // Start cell of the current line (also of a stamp capture); 0 = none.
  Integer StrX = 0, StrY = 0;
  bool Marked(int x, int y) const { return SelectionMask.Inside(x, y) && SelectionMask(x, y) != 0; }
};
