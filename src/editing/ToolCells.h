// The cells the map tools work on: the line, the flood fill and the stamp, as plain functions.
// Coordinates are map cells, (1, 1) at the top left; the callers write the cells through
// MapCellsEdit, which also refuses numbers the layer cannot hold.
#pragma once
#include <vector>

#include "gamedata/GameData.h"

struct CellPos {
  int X = 0, Y = 0;
  bool operator==(const CellPos&) const = default;
};

// The line tool's cells from (x0, y0) to (x1, y1), the start first: one cell per column along
// the longer axis, stepping the other axis when the error (starting at one half) passes the
// longer length. So (2, 2) to (6, 3) gives (2, 2) (3, 2) (4, 2) (5, 2) (6, 3); one cell when both
// ends are the same. Every cell lies in the rectangle of the two ends.
std::vector<CellPos> MarkLine(int x0, int y0, int x1, int y1);

// The pointer's cells in a painting drag, so that a fast drag leaves no gap: each move gives
// every cell on the line from the cell of the press or the move before.
class DragTrail {
 public:
  void Start(int column, int row) {
    active_ = true;
    column_ = column;
    row_ = row;
  }
  // The cells after the last one, up to (column, row); none when the pointer stayed in its cell.
  std::vector<CellPos> MoveTo(int column, int row);
  void End() { active_ = false; }
  bool Active() const { return active_; }

 private:
  bool active_ = false;
  int column_ = 0, row_ = 0;
};

// The area a flood fill at (x, y) paints: the cells joined to it left, right, up and down (never
// only at a corner) that hold its tile, (x, y) included, row by row from the top. Empty when
// (x, y) is off the map. A scanline fill with a visited mask: every cell is looked at a few times
// at most, whatever the area's shape.
std::vector<CellPos> FloodFill(const GameData& g, int x, int y);

// A cell the stamp writes and the tile it gets.
struct StampCell {
  int X = 0, Y = 0;
  Integer Tile = 0;
  bool operator==(const StampCell&) const = default;
};

// The cells of the stamp (entries (column, row), 1..W by 1..H) placed with its top-left entry on
// (x, y), row by row: cells beyond the map's edges are cut off, and entries outside 1..TileCount
// are passed over, so the tile layer never gets a number the tileset does not hold.
std::vector<StampCell> PlaceStamp(const GameData& g, const Grid<Integer>& stamp, int x, int y);

// Size of the pipette's frame from the start cell to the cell (x, y): X columns, Y rows, each at
// least 1 (the frame only grows to the right and downwards).
CellPos CaptureSize(int startX, int startY, int x, int y);
// The stamp the pipette takes from the frame between the start cell and (x, y): the tiles of the
// map under it. False, with the stamp unchanged, when either cell is off the map.
bool CaptureStamp(const GameData& g, int startX, int startY, int x, int y, Grid<Integer>& stamp);
