// Painting with a terrain: the tiles the brush, the terrain fill and paint-terrain give to the
// cells, as plain functions returning the cells they change.
#pragma once
#include <memory>
#include <vector>

#include "editing/ToolCells.h"
#include "gamedata/GameData.h"

// The cells painting `cells` with terrain number `terrain` of g.TilesetTerrains changes, and the
// tiles they get, row by row.
// - Every painted cell gets the terrain at its four corners.
// - Every cell sharing a corner with a painted one gets the tile whose corners match best: all
//   four when the tileset has such a tile, otherwise the fewest that differ. A corner that has
//   to differ from what the cell showed before changes the cells around that corner too, so
//   the change reaches further out only as far as needed.
// - A cell whose tile is not in the terrain set keeps its tile, unless it is painted.
// - Among equally good tiles the weights decide, drawn from a hash of the cell's position, so
//   the same paint gives the same tiles everywhere. A cell whose tile is among the best keeps it.
// Cells off the map are passed over; an unknown terrain, or a set without a tile of it, gives
// no cells.
std::vector<StampCell> PaintTerrain(const GameData& g, int terrain, const std::vector<CellPos>& cells);

// PaintTerrain for many paints of one map with the same terrain set (the pieces of a stroke):
// the set's tiles are looked up once, and the work space is kept between paints.
class TerrainPainter {
 public:
  explicit TerrainPainter(const GameData& g);
  ~TerrainPainter();
  TerrainPainter(const TerrainPainter&) = delete;
  TerrainPainter& operator=(const TerrainPainter&) = delete;
  std::vector<StampCell> Paint(const GameData& g, int terrain, const std::vector<CellPos>& cells);

  struct Index;

 private:
  std::unique_ptr<Index> index_;
};

// The area a terrain fill at (x, y) paints: the cells joined to it left, right, up and down
// whose tiles have the same terrain at each corner as its tile (for a tile outside the terrain
// set: the same tile), row by row from the top. Empty when (x, y) is off the map.
std::vector<CellPos> TerrainRegion(const GameData& g, int x, int y);

// The cells of the rectangle between two corners (any order), row by row.
std::vector<CellPos> CellRect(int x1, int y1, int x2, int y2);
// Every cell of the map, row by row.
std::vector<CellPos> AllCells(const GameData& g);
