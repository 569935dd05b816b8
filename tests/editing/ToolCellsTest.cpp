// The cells of the line, the flood fill and the stamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editing/ToolCells.h"

namespace {

using Cells = std::vector<CellPos>;

// Checks which cells a line, a flood fill, a placed stamp and a captured stamp give, with map
// positions counted from 1. Maps come from rows of digits through MapOf, or from TenTiles, and
// stamps from StampOf. The flood fill is compared both with areas counted by hand and with
// FillByPasses, a slow reference that applies the neighbour rule until nothing changes. Sorted
// puts a fill's cells into row order first, so those comparisons do not depend on the order in
// which the fill visits them.
TEST(MarkLine, MarksTheCellsOfTheLineFromItsStart) {
  struct Case {
    int x0, y0, x1, y1;
    Cells cells;
  };
  // The expected cells follow from an error that starts at 0.5, grows by the shorter length at
  // each step and moves the short axis once it exceeds the longer length. From 2,2 to 6,3 it runs
  // 1.5, 2.5, 3.5, 4.5, and only the last is above 4, so y steps at the end. The step comes late
  // from either end, which is why the second case, the same line reversed, marks different cells
  // between the ends.
  const Case cases[] = {
      {2, 2, 6, 3, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 3}}},
      {6, 3, 2, 2, {{6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 2}}},
      {4, 4, 4, 4, {{4, 4}}},
      {1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {1, 1, 3, 3, {{1, 1}, {2, 2}, {3, 3}}},         // equal lengths step the x on the y axis
      {1, 1, 2, 4, {{1, 1}, {1, 2}, {1, 3}, {2, 4}}},  // steep: x steps once the error passes 3
      {3, 1, 1, 2, {{3, 1}, {2, 1}, {1, 2}}},          // 1.5 > 2 is false, 2.5 > 2 is true
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkLine(c.x0, c.y0, c.x1, c.y1), c.cells) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
}

// A map from rows of digits, each digit a tile.
GameData MapOf(std::initializer_list<const char*> rows) {
  GameData g;
  g.MapHeight = static_cast<Integer>(rows.size());
  g.MapWidth = static_cast<Integer>(std::string(*rows.begin()).size());
  g.MapCells.Reset(g.MapWidth, g.MapHeight);
  int y = 1;
  for (const char* r : rows) {
    for (int x = 1; r[x - 1]; ++x) g.MapCells(x, y).Tile = static_cast<Integer>(r[x - 1] - '0');
    ++y;
  }
  return g;
}

// Orders by row, then by column, the same order in which FillByPasses collects its cells.
Cells Sorted(Cells c) {
  std::sort(c.begin(), c.end(), [](CellPos a, CellPos b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  return c;
}

// The fill as repeated passes over the map, until a pass marks nothing: the rule the fill keeps.
Cells FillByPasses(const GameData& g, int x, int y) {
  // The start must lie on the map, because its tile is read and its mark set without a range
  // check.
  const int w = g.MapWidth, h = g.MapHeight;
  // A vector of char rather than bool, since the lambda below hands out a reference to a single
  // element.
  std::vector<char> mark(static_cast<size_t>(w * h), 0);
  auto at = [&](int cx, int cy) -> char& { return mark[static_cast<size_t>((cy - 1) * w + cx - 1)]; };
  const Integer t = g.MapCells(x, y).Tile;
  at(x, y) = 1;
  for (bool more = true; more;) {
    // Marks are only ever added, so the loop ends after at most one pass per cell and a last one
    // that adds nothing. A mark set to the right or below is used in the same pass, one to the
    // left or above in the next.
    more = false;
    for (int cy = 1; cy <= h; ++cy)
      for (int cx = 1; cx <= w; ++cx) {
        if (!at(cx, cy)) continue;
        const CellPos n[4] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        // The range tests come first, so neither the marks nor the map are read outside their
        // bounds.
        for (CellPos p : n)
          if (p.X >= 1 && p.Y >= 1 && p.X <= w && p.Y <= h && !at(p.X, p.Y) &&
              g.MapCells(p.X, p.Y).Tile == t) {
            at(p.X, p.Y) = 1;
            more = true;
          }
      }
  }
  Cells out;
  for (int cy = 1; cy <= h; ++cy)
    for (int cx = 1; cx <= w; ++cx)
      if (at(cx, cy)) out.push_back({cx, cy});
  return out;
}

TEST(FloodFill, CellsTouchingOnlyAtACornerAreNotPartOfTheArea) {
  const GameData g = MapOf({"1211",
                            "2122",
                            "1211"});
  // Cell 2,2 holds a 1 with a 2 on all four sides; the 1s at its corners do not count.
  EXPECT_EQ(Sorted(FloodFill(g, 2, 2)), (Cells{{2, 2}}));
  EXPECT_EQ(Sorted(FloodFill(g, 3, 1)), (Cells{{3, 1}, {4, 1}}));
  // A start beside the map, at column 0 or column 5 of 4, gives an empty area instead of failing.
  EXPECT_EQ(FloodFill(g, 0, 1), Cells{});
  EXPECT_EQ(FloodFill(g, 5, 1), Cells{});
  EXPECT_EQ(FloodFill(MapOf({"33", "33"}), 2, 2).size(), 4u);
}

TEST(FloodFill, FindsTheSameAreaAsRepeatedPassesOnAnyShape) {
  // The fixed seed repeats the same 60 maps in each run, so the round number in a failure message
  // identifies the map. Sizes start at 1, which brings in maps of a single row or column.
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    GameData g;
    g.MapWidth = static_cast<Integer>(1 + rng() % 23);
    g.MapHeight = static_cast<Integer>(1 + rng() % 17);
    g.MapCells.Reset(g.MapWidth, g.MapHeight);
    const unsigned kinds = 2 + round % 3;  // few tiles: large, winding areas
    for (MapCell& c : g.MapCells.cells) c.Tile = static_cast<Integer>(1 + rng() % kinds);
    const int x = 1 + static_cast<int>(rng() % static_cast<unsigned>(g.MapWidth));
    const int y = 1 + static_cast<int>(rng() % static_cast<unsigned>(g.MapHeight));
    const Cells area = Sorted(FloodFill(g, x, y));
    ASSERT_EQ(area, FillByPasses(g, x, y)) << "round " << round;
    ASSERT_TRUE(std::adjacent_find(area.begin(), area.end()) == area.end());  // each cell once
  }
}

TEST(FloodFill, FollowsASerpentineBackAndForth) {
  const GameData g = MapOf({"11111",
                            "22221",
                            "11111",
                            "12222",
                            "11111"});
  // From the lower right corner the path runs through three full rows and the two single cells
  // joining them: 5 + 1 + 5 + 1 + 5 = 17.
  EXPECT_EQ(FloodFill(g, 5, 5).size(), 17u);
}

GameData TenTiles(int w, int h) {
  GameData g;
  for (int i = 0; i < 10; ++i) g.Tiles.Add({0, 0, 1});
  g.MapWidth = static_cast<Integer>(w);
  g.MapHeight = static_cast<Integer>(h);
  g.MapCells.Reset(w, h);
  return g;
}

// Entries fill the stamp row by row; there must be no more than w * h of them, since the copy does
// not check.
Grid<Integer> StampOf(int w, int h, std::initializer_list<Integer> entries) {
  Grid<Integer> s;
  s.Reset(w, h);
  std::copy(entries.begin(), entries.end(), s.cells.begin());
  return s;
}

TEST(PlaceStamp, IsCutOffAtTheEdgesAndSkipsNumbersTheTilesetDoesNotHold) {
  const GameData g = TenTiles(4, 3);
  const Grid<Integer> stamp = StampOf(3, 2, {5, 6, 7, 8, 9, 10});
  EXPECT_EQ(PlaceStamp(g, stamp, 1, 1),
            (std::vector<StampCell>{{1, 1, 5}, {2, 1, 6}, {3, 1, 7}, {1, 2, 8}, {2, 2, 9}, {3, 2, 10}}));
  // Only the stamp's upper left two entries lie on the 4 by 3 map; the 7 would land in column 5
  // and the second row in row 4.
  EXPECT_EQ(PlaceStamp(g, stamp, 3, 3), (std::vector<StampCell>{{3, 3, 5}, {4, 3, 6}}));
  // With the corner at 0,0 the stamp's first row and column are cut off, so its second row's 9
  // lands on 1,1.
  EXPECT_EQ(PlaceStamp(g, stamp, 0, 0), (std::vector<StampCell>{{1, 1, 9}, {2, 1, 10}}));
  EXPECT_EQ(PlaceStamp(g, stamp, 5, 1), std::vector<StampCell>{});
  // The tileset holds 1 to 10, so 0, 11 and -2 are dropped, while the 3 keeps its place in column
  // 4.
  const Grid<Integer> bad = StampOf(4, 1, {0, 11, -2, 3});
  EXPECT_EQ(PlaceStamp(g, bad, 1, 1), (std::vector<StampCell>{{4, 1, 3}}));
}

TEST(CaptureStamp, TakesTheFramesTilesAndOnlyGrowsRightAndDown) {
  GameData g = TenTiles(4, 3);
  // The tile at x, y becomes (y - 1) * 4 + x, so a captured number tells which cell it came from:
  // 7 is cell 3,2.
  for (int i = 0; i < 12; ++i) g.MapCells.cells[i].Tile = static_cast<Integer>(i + 1);
  Grid<Integer> stamp;
  ASSERT_TRUE(CaptureStamp(g, 2, 1, 4, 2, stamp));
  EXPECT_EQ(stamp, StampOf(3, 2, {2, 3, 4, 6, 7, 8}));
  ASSERT_TRUE(CaptureStamp(g, 3, 2, 1, 1, stamp));  // dragged up and left: one cell
  EXPECT_EQ(stamp, StampOf(1, 1, {7}));
  EXPECT_EQ(CaptureSize(3, 2, 1, 1), (CellPos{1, 1}));
  EXPECT_EQ(CaptureSize(3, 2, 5, 2), (CellPos{3, 1}));
  EXPECT_FALSE(CaptureStamp(g, 2, 1, 5, 2, stamp));  // released off the map
  EXPECT_FALSE(CaptureStamp(g, 0, 0, 2, 2, stamp));  // no frame started
  // Both refused captures left the earlier stamp as it was.
  EXPECT_EQ(stamp, StampOf(1, 1, {7}));
}

}  // namespace
