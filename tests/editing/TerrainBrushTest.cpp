// The terrain brush's rule on a small tileset with a full and a partial corner set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "editing/TerrainBrush.h"
#include "editing/TerrainFixture.h"

namespace {

using namespace terrainfixture;
using Rows = std::vector<std::string>;

void Put(GameData& g, const std::vector<StampCell>& cells) {
  for (const StampCell& c : cells) g.MapCells(c.X, c.Y).Tile = c.Tile;
}

TEST(TerrainBrush, GivesEveryCellAroundThePaintTheTileOfItsCorners) {
  struct Case {
    const char* what;
    int terrain;
    std::vector<CellPos> cells;
    std::vector<Rows> corners;  // the corners afterwards (any one of them, where ties decide)
    std::vector<CellPos> stones = {};  // cells holding a tile outside the set before
    std::vector<CellPos> pathBefore = {};  // cells painted with path before
  };
  const Case cases[] = {
      {"one cell", kWeg, {{3, 3}},
       {{"gggggg", "gggggg", "ggppgg", "ggppgg", "gggggg", "gggggg"}}},
      {"a 2 x 2 square", kWeg, CellRect(2, 2, 3, 3),
       {{"gggggg", "gpppgg", "gpppgg", "gpppgg", "gggggg", "gggggg"}}},
      {"an L", kWeg, {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}},
       {{"gggggg", "gppggg", "gppggg", "gppppg", "gppppg", "gggggg"}}},
      {"a diagonal touch", kWeg, {{2, 2}, {4, 4}},
       {{"gggggg", "gppggg", "gppggg", "gggppg", "gggppg", "gggggg"}}},
      {"over the map's edge", kWeg, CellRect(0, 0, 2, 2),
       {{"pppggg", "pppggg", "pppggg", "gggggg", "gggggg", "gggggg"}}},
      // Water has no diagonal tiles: the cell between takes one with a third water corner,
      // and the cells around that corner follow.
      {"a missing tile", kWasser, {{2, 2}, {4, 4}},
       {{"gggggg", "gwwggg", "gwwwgg", "gggwwg", "gggwwg", "gggggg"},
        {"gggggg", "gwwggg", "gwwggg", "ggwwwg", "gggwwg", "gggggg"}}},
      {"neighbours outside the set", kWeg, {{3, 3}},
       {{"gggggg", "gggggg", "ggppgg", "ggppgg", "gggggg", "gggggg"}}, {{2, 2}, {4, 3}}},
      {"a painted cell outside the set", kWeg, {{2, 2}},
       {{"gggggg", "gppggg", "gppggg", "gggggg", "gggggg", "gggggg"}}, {{2, 2}}},
      // No tile joins water and path: the path's corners next to the water turn to grass
      // (not to water, which would carry the paint further), and the path gives way.
      {"a terrain without transitions to the one beside it", kWasser, CellRect(4, 1, 4, 5),
       {{"gpgwwg", "gpgwwg", "gpgwwg", "gpgwwg", "gpgwwg", "gpgwwg"}}, {}, CellRect(2, 1, 2, 5)},
  };
  for (const Case& c : cases) {
    GameData g = GrassMap(5, 5);
    for (const CellPos& s : c.stones) g.MapCells(s.X, s.Y).Tile = kStone;
    if (!c.pathBefore.empty()) Put(g, PaintTerrain(g, kWeg, c.pathBefore));
    Put(g, PaintTerrain(g, c.terrain, c.cells));
    const Rows got = CornerRows(g);
    EXPECT_TRUE(std::find(c.corners.begin(), c.corners.end(), got) != c.corners.end())
        << c.what << ": " << ::testing::PrintToString(got);
    for (const CellPos& s : c.stones) {
      const bool painted = std::find(c.cells.begin(), c.cells.end(), s) != c.cells.end();
      EXPECT_EQ(g.MapCells(s.X, s.Y).Tile == kStone, !painted) << c.what << " at " << s.X << "," << s.Y;
    }
  }
}

TEST(TerrainBrush, TheDiagonalTouchTakesTheDiagonalTile) {
  GameData g = GrassMap(5, 5);
  Put(g, PaintTerrain(g, kWeg, {{2, 2}, {4, 4}}));
  EXPECT_EQ(g.MapCells(3, 3).Tile, PathTile(1 | 4));  // path at top left and bottom right
  EXPECT_EQ(g.MapCells(2, 2).Tile, PathTile(15));
  EXPECT_EQ(g.MapCells(1, 1).Tile, PathTile(4));
}

TEST(TerrainBrush, ChangesOnlyWhatDiffersAndNothingForAnUnknownTerrain) {
  GameData g = GrassMap(4, 4);
  EXPECT_TRUE(PaintTerrain(g, kGras, CellRect(1, 1, 4, 4)).empty()) << "grass on grass keeps every tile";
  EXPECT_TRUE(PaintTerrain(g, 0, {{2, 2}}).empty());
  EXPECT_TRUE(PaintTerrain(g, 4, {{2, 2}}).empty());
  EXPECT_TRUE(PaintTerrain(g, kWeg, {{9, 9}}).empty());
  const auto cells = PaintTerrain(g, kWeg, {{1, 1}});
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0], (StampCell{1, 1, static_cast<Integer>(PathTile(15))}));
  EXPECT_EQ(cells[3], (StampCell{2, 2, static_cast<Integer>(PathTile(1))}));
}

// Among tiles that fit equally the weights decide, by the cell's position alone.
TEST(TerrainBrush, WeightsChooseAmongEqualTilesTheSameWayEveryTime) {
  GameData g = GrassMap(40, 40);
  for (MapCell& c : g.MapCells.cells) c.Tile = static_cast<Integer>(PathTile(15));
  const auto first = PaintTerrain(g, kGras, AllCells(g));
  EXPECT_EQ(PaintTerrain(g, kGras, AllCells(g)), first);
  int variants = 0;
  for (const StampCell& c : first) {
    ASSERT_TRUE(c.Tile == 1 || c.Tile == kGrasVariant);
    variants += c.Tile == kGrasVariant;
  }
  ASSERT_EQ(first.size(), 1600u);
  EXPECT_NEAR(variants / 1600.0, 0.75, 0.05);
  // A weight of 0 is never drawn while another tile fits.
  g.TilesetTerrains.Tiles[1].Weight = 0;
  for (const StampCell& c : PaintTerrain(g, kGras, AllCells(g))) ASSERT_EQ(c.Tile, kGrasVariant);
}

TEST(TerrainBrush, FillingTheWholeMapLeavesNoTransitions) {
  GameData g = GrassMap(6, 4);
  Put(g, PaintTerrain(g, kWeg, {{3, 2}}));
  Put(g, PaintTerrain(g, kWasser, AllCells(g)));
  std::set<Integer> tiles;
  for (const MapCell& c : g.MapCells.cells) tiles.insert(c.Tile);
  EXPECT_EQ(tiles, std::set<Integer>{static_cast<Integer>(WaterTile(15))});
}

}  // namespace
