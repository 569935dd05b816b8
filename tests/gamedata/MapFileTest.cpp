// The map file: layout, doodad records, damaged headers, loading with and without assets.
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"

namespace {

// A 3x2 map on "Gras.tle" and "Baum.doo" with doodads at (2,1) and (3,2).
const std::string kMap = B({1}) + S("Gras.tle") + S("Baum.doo") + I({3, 2}) +
                         I({1, 2, 3, 4, 5, 6}) + I({2, 1, 7}) + I({3, 2, 1}) + I({0, 0, 0});
// A version byte, the bitmap's name, a tile size of 8 by 8 and a single tile record of three
// numbers.
const std::string kTileset = B({1}) + S("gras.bmp") + I({8, 8}) + I({0, 0, 1});
// One doodad record of seven numbers, then seven zeros that end the list, so loading it gives a
// count of 1.
const std::string kDoodads = B({1}) + S("baum.bmp") + I({0, 0, 8, 0, 8, 8, 1}) + I({0, 0, 0, 0, 0, 0, 0});

// The file stores tiles row by row, while MapCells takes the column first. The fourth tile of a
// map three cells wide is therefore MapCells(1, 2). A doodad record gives column, row and number:
// {2, 1, 7} puts doodad 7 at (2, 1).
TEST(MapFile, ReadsTheLayoutRowByRow) {
  GameData g;
  ASSERT_TRUE(DecodeMap(g, kMap, true));
  EXPECT_EQ(g.TilesetName, "Gras.tle");
  EXPECT_EQ(g.DoodadSetName, "Baum.doo");
  ASSERT_EQ(g.MapWidth, 3);
  ASSERT_EQ(g.MapHeight, 2);
  EXPECT_EQ(g.MapCells(1, 1), (MapCell{1, 0}));
  EXPECT_EQ(g.MapCells(2, 1), (MapCell{2, 7}));
  EXPECT_EQ(g.MapCells(3, 1), (MapCell{3, 0}));
  EXPECT_EQ(g.MapCells(1, 2), (MapCell{4, 0}));
  EXPECT_EQ(g.MapCells(3, 2), (MapCell{6, 1}));
  EXPECT_EQ(EncodeMap(g), kMap);
}

TEST(MapFile, LoadsItsTilesetAndDoodadSetAndRoundTrips) {
  TempGame t;
  t.dir.Write("Welt/karte.MAP", kMap);
  t.dir.Write("gras.tle", kTileset);
  t.dir.Write("BAUM.DOO", kDoodads);
  ASSERT_TRUE(LoadMap(t.g, "welt\\Karte.map", true));
  EXPECT_EQ(t.g.MapName, "welt\\Karte.map");
  EXPECT_EQ(t.g.TilesetName, "Gras.tle");  // as the map names it
  EXPECT_EQ(t.g.TileCount(), 1);
  EXPECT_EQ(t.g.DoodadSetName, "Baum.doo");
  EXPECT_EQ(t.g.DoodadCount(), 1);
  // SaveMap writes to MapName, which has another case than the disk. The bytes must arrive in
  // "Welt/karte.MAP", unchanged by the loading in between.
  ASSERT_TRUE(SaveMap(t.g));
  EXPECT_EQ(t.dir.Read("Welt/karte.MAP"), kMap);
}

TEST(MapFile, WithoutAssetsKeepsTheLoadedTilesetAndDoodadSet) {
  TempGame t;
  t.dir.Write("karte.map", kMap);
  t.g.TilesetName = "other.tle";
  t.g.DoodadSetName = "other.doo";
  t.g.Tiles.Add({1, 1, 1});
  ASSERT_TRUE(LoadMap(t.g, "karte.map", false));
  EXPECT_EQ(t.g.TilesetName, "other.tle");
  EXPECT_EQ(t.g.DoodadSetName, "other.doo");
  EXPECT_EQ(t.g.TileCount(), 1);
  // Only the assets are left alone; the map's own cells are read as usual.
  EXPECT_EQ(t.g.MapCells(3, 2).Tile, 6);
}

TEST(MapFile, DoodadRecords) {
  // Version 1, two empty names of one length byte each, a size of 2x2 and four tiles. The records
  // follow directly.
  const std::string head = B({1, 0, 0}) + I({2, 2}) + I({1, 1, 1, 1});
  struct Case {
    const char* what;
    std::string records;
    int d11, d21, d22;
  } cases[] = {
      {"no doodads: just the end marker", I({0, 0, 0}), 0, 0, 0},
      {"number 0 with a position clears and goes on", I({2, 1, 5, 2, 1, 0, 2, 2, 3, 0, 0, 0}), 0, 0, 3},
      {"end of file ends the list", I({1, 1, 4}), 4, 0, 0},
      {"records outside the map are ignored", I({3, 1, 9, 0, 2, 9, -1, 1, 9, 2, 2, 8, 0, 0, 0}), 0, 0, 8},
      {"later records win", I({1, 1, 4, 1, 1, 6, 0, 0, 0}), 6, 0, 0},
      {"records out of row order", I({2, 2, 3, 1, 1, 4, 2, 1, 5, 0, 0, 0}), 4, 5, 3},
      {"file order wins across rows", I({2, 2, 3, 1, 1, 4, 2, 2, 9, 2, 1, 5, 2, 2, 0, 0, 0, 0}), 4, 5, 0},
  };
  // A record ends the list only when its position is zero: {2, 1, 0} clears that cell, and {0, 2,
  // 9} is merely outside the map. In the last row (2, 2) takes 3, then 9, then 0, so it ends up
  // empty.
  for (const Case& c : cases) {
    GameData g;
    ASSERT_TRUE(DecodeMap(g, head + c.records, true)) << c.what;
    EXPECT_EQ(g.MapCells(1, 1).Doodad, c.d11) << c.what;
    EXPECT_EQ(g.MapCells(2, 1).Doodad, c.d21) << c.what;
    EXPECT_EQ(g.MapCells(2, 2).Doodad, c.d22) << c.what;
  }
}

TEST(MapFile, WideAndOddSizedMapsRoundTrip) {
  // Rows of 37 cells: decoded many at a time and the rest one by one.
  for (int w : {1, 7, 8, 37}) {
    GameData g;
    g.MapWidth = static_cast<Integer>(w);
    g.MapHeight = 9;
    g.MapCells.Reset(w, 9);
    int n = 0;
    for (MapCell& c : g.MapCells.cells) {
      ++n;
      // A tile number of 0 would make DecodeMap refuse the file. Neither branch yields it: cell 3
      // gets -3 and cell 4 gets 1004.
      c.Tile = static_cast<Integer>(n % 3 == 0 ? -n : 1000 + n);  // negative numbers too
      c.Doodad = static_cast<Integer>(n % 4 == 0 ? n : 0);
    }
    GameData back;
    DecodeReport r;
    ASSERT_TRUE(DecodeMap(back, EncodeMap(g), true, &r)) << w;
    EXPECT_EQ(r.damage, "") << w;
    EXPECT_EQ(back.MapCells, g.MapCells) << w;
  }
}

TEST(MapFile, RefusesDamagedFilesBeforeTouchingTheMap) {
  const std::string names = B({1}) + S("a.tle") + S("b.doo");
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"wrong version", B({2}) + kMap.substr(1), "wrong version byte 2 (expected 1)"},
      {"empty file", "", "empty file"},
      {"tile number 0", names + I({2, 1, 1, 0, 0, 0, 0}), "tile number 0 at cell (2, 1)"},
      {"header cut short", names + I({2}), "truncated file: the header is cut short"},
      {"negative width", names + I({-1, 2}), "invalid map size -1x2"},
      {"size the file cannot hold", names + I({30000, 30000, 1, 1}),
       "truncated file: a map of 30000x30000 cells needs 1800000000 bytes of tiles, the file holds 4"},
      {"tile layer one byte short", names + I({2, 1, 1}) + B({1}),
       "truncated file: a map of 2x1 cells needs 4 bytes of tiles, the file holds 3"},
  };
  // Each case decodes over a map that is already loaded, so a field changed before the file was
  // fully checked would show. A cell takes two bytes of tiles: 30000 * 30000 * 2 = 1800000000,
  // which is compared with the 4 bytes present before the map is replaced.
  for (const Case& c : cases) {
    GameData g;
    ASSERT_TRUE(DecodeMap(g, kMap, true));
    GameData before = g;
    DecodeReport r;
    EXPECT_FALSE(DecodeMap(g, c.bytes, true, &r)) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_EQ(g.MapCells, before.MapCells) << c.what;
    EXPECT_EQ(g.MapWidth, before.MapWidth) << c.what;
    EXPECT_EQ(g.TilesetName, before.TilesetName) << c.what;
  }
}

// Damage in the doodad list does not fail the load. DecodeMap returns true and describes it in
// damage, leaving error for files it refuses. Two numbers are 4 bytes, less than the 6 of a
// record, so that record counts as cut short.
TEST(MapFile, ReportsToleratedDamage) {
  const std::string head = B({1, 0, 0}) + I({1, 1, 1});
  struct Case {
    std::string bytes;
    const char* damage;
  } cases[] = {
      {head + I({0, 0, 0}), ""},
      {head, "truncated file: the doodad list has no end marker"},
      {head + I({0, 0}), "truncated file: a doodad record is cut short"},
      {head + I({5, 5, 1, 0, 0, 0}), "doodad record at (5, 5) lies outside the map"},
      {head + I({0, 0, 0}) + B({7}), "1 bytes after the end marker"},
  };
  for (const Case& c : cases) {
    GameData g;
    DecodeReport r;
    ASSERT_TRUE(DecodeMap(g, c.bytes, true, &r));
    EXPECT_EQ(r.damage, c.damage);
  }
}

TEST(MapFile, ZeroSizedMapHasOneEmptyCell) {
  GameData g;
  ASSERT_TRUE(DecodeMap(g, B({1, 0, 0}) + I({0, 5}) + I({0, 0, 0}), true));
  EXPECT_EQ(g.MapWidth, 0);
  EXPECT_EQ(g.MapHeight, 5);
  // The grid keeps one cell even when the width is 0, but that cell is not part of the file:
  // encoding writes no tile for it and gives back the same bytes.
  EXPECT_EQ(g.MapCells.cells.size(), 1u);
  EXPECT_EQ(EncodeMap(g), B({1, 0, 0}) + I({0, 5}) + I({0, 0, 0}));
}

TEST(MapFile, EmptyNameUnloads) {
  TempGame t;
  t.dir.Write("karte.map", kMap);
  t.dir.Write("gras.tle", kTileset);
  t.dir.Write("baum.doo", kDoodads);
  ASSERT_TRUE(LoadMap(t.g, "karte.map", true));
  // With false, only the map is dropped and the tileset stays loaded. With true, as below, tileset
  // and doodad set go as well. A name of just a space counts as empty.
  ASSERT_TRUE(LoadMap(t.g, "", false));
  EXPECT_EQ(t.g.MapWidth, 0);
  EXPECT_EQ(t.g.TilesetName, "Gras.tle");
  EXPECT_EQ(t.g.TileCount(), 1);
  ASSERT_TRUE(LoadMap(t.g, " ", true));
  EXPECT_EQ(t.g.TilesetName, "");
  EXPECT_EQ(t.g.DoodadSetName, "");
  EXPECT_EQ(t.g.TileCount(), 0);
  EXPECT_EQ(t.g.DoodadCount(), 0);
  EXPECT_EQ(t.g.MapName, "karte.map");  // left as it was
}

// LoadMap takes the map first, then the tileset, then the doodad set, and does not go back when a
// later step fails. A caller that gets false may therefore hold the new map with assets missing.
TEST(MapFile, AFailingTilesetFailsTheLoadAfterTheMapIsIn) {
  TempGame t;
  t.dir.Write("karte.map", kMap);
  EXPECT_FALSE(LoadMap(t.g, "karte.map", true));
  EXPECT_EQ(t.g.MapName, "karte.map");
  EXPECT_EQ(t.g.MapWidth, 3);
  t.dir.Write("gras.tle", kTileset);
  EXPECT_FALSE(LoadMap(t.g, "karte.map", true));  // the doodad set is still missing
  EXPECT_EQ(t.g.TileCount(), 1);
}

TEST(MapFile, SaveRefusesWhatItCannotStore) {
  TempGame t;
  t.dir.Write("karte.map", kMap);
  ASSERT_TRUE(LoadMap(t.g, "karte.map", false));
  GameData g = t.g;
  // A name is stored behind a single length byte, which reaches 255 at most, so 256 characters
  // cannot be written.
  g.DoodadSetName = std::string(256, 'd');
  EXPECT_FALSE(SaveMap(g));
  g = t.g;
  g.MapWidth = 4;  // more than the grid holds
  EXPECT_FALSE(SaveMap(g));
  // Both refusals have to come before the file is touched, or a failed save would cost the user
  // the map on disk.
  EXPECT_EQ(t.dir.Read("karte.map"), kMap);
}

}  // namespace
