// The tileset file: layout, short files, scaling, names, saving.
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"
#include <vector>

namespace {

// The layout is a version byte, the bitmap name, tile width and height, then three values per
// tile: x, y and Anim. The two tiles here are (0, 0, 2) and (32, 0, 1).
const std::string kTwoTiles = B({1}) + S("Gras.bmp") + I({32, 16}) + I({0, 0, 2, 32, 0, 1});

TEST(TilesetFile, ReadsTheLayoutAndKeepsTheNameAsPassed) {
  TempGame t;
  t.dir.Write("gras.tle", kTwoTiles);
  ASSERT_TRUE(LoadTileset(t.g, "Gras.TLE"));
  EXPECT_EQ(t.g.TilesetName, "Gras.TLE");
  EXPECT_EQ(t.g.TilesetBitmap, "Gras.bmp");
  EXPECT_EQ(t.g.TileWidth, 32);
  EXPECT_EQ(t.g.TileHeight, 16);
  ASSERT_EQ(t.g.TileCount(), 2);
  EXPECT_EQ(t.g.Tiles[1], (Tile{0, 0, 2}));
  EXPECT_EQ(t.g.Tiles[2], (Tile{32, 0, 1}));
  EXPECT_EQ(t.g.TileFrames.Count(), 2);  // the animation restarted
  EXPECT_EQ(t.g.TileFrames[2], t.g.Tiles[2]);
}

TEST(TilesetFile, SavesWhatItReadByteForByte) {
  TempGame t;
  t.dir.Write("gras.tle", kTwoTiles);
  ASSERT_TRUE(LoadTileset(t.g, "gras.tle"));
  EXPECT_EQ(EncodeTileset(t.g), kTwoTiles);
  ASSERT_TRUE(SaveTileset(t.g));
  EXPECT_EQ(t.dir.Read("gras.tle"), kTwoTiles);
}

TEST(TilesetFile, WhereTheTileListEnds) {
  // The zero after the version byte is the length of an empty bitmap name, so the tail begins
  // right after the 8 x 8 tile size.
  const std::string head = B({1, 0}) + I({8, 8});
  struct Case {
    const char* what;
    std::string tail;
    std::vector<Tile> tiles;
  } cases[] = {
      {"no tiles", "", {}},
      {"a record with Anim 0 ends the list", I({1, 2, 1, 3, 4, 0, 5, 6, 1}), {{1, 2, 1}}},
      {"one trailing byte reads Anim 0", I({1, 2, 1}) + B({9}), {{1, 2, 1}}},
      {"five trailing bytes: Anim's low byte kept", I({1, 2, 1}) + I({7, 8}) + B({3}),
       {{1, 2, 1}, {7, 8, 3}}},
      {"four trailing bytes: Anim 0", I({1, 2, 1, 7, 8}), {{1, 2, 1}}},
  };
  // The list has no stored count, so its end follows from the data. In the second case (3, 4, 0)
  // stops the reading and (5, 6, 1) is never reached. A cut-off record counts only if at least one
  // byte of its Anim is there and not zero: five bytes give (7, 8, 3), four give Anim 0 and end
  // the list.
  for (const Case& c : cases) {
    GameData g;
    ASSERT_TRUE(DecodeTileset(g, head + c.tail)) << c.what;
    ASSERT_EQ(g.TileCount(), static_cast<int>(c.tiles.size())) << c.what;
    for (size_t i = 0; i < c.tiles.size(); ++i) EXPECT_EQ(g.Tiles[int(i) + 1], c.tiles[i]) << c.what;
  }
}

TEST(TilesetFile, RefusesWrongVersionsAndMissingFilesWithoutChangingAnything) {
  TempGame t;
  t.dir.Write("good.tle", kTwoTiles);
  ASSERT_TRUE(LoadTileset(t.g, "good.tle"));
  // The copy is taken after a good load, so a decoder that clears or fills fields before it has
  // checked the version would be caught.
  GameData before = t.g;
  t.dir.Write("v2.tle", B({2, 0}) + I({8, 8}));
  t.dir.Write("empty.tle", "");
  for (const char* name : {"v2.tle", "empty.tle", "missing.tle", "..\\good.tle", "/etc/passwd"}) {
    EXPECT_FALSE(LoadTileset(t.g, name)) << name;
    EXPECT_EQ(t.g.TilesetName, before.TilesetName) << name;
    EXPECT_EQ(t.g.Tiles, before.Tiles) << name;
    EXPECT_EQ(t.g.TilesetBitmap, before.TilesetBitmap) << name;
  }
  DecodeReport r;
  EXPECT_FALSE(DecodeTileset(t.g, B({2}), &r));
  EXPECT_EQ(r.error, "wrong version byte 2 (expected 1)");
}

TEST(TilesetFile, EmptyNameUnloads) {
  TempGame t;
  t.dir.Write("gras.tle", kTwoTiles);
  ASSERT_TRUE(LoadTileset(t.g, "gras.tle"));
  // A name of spaces counts as empty, and unloading is a success, not an error.
  ASSERT_TRUE(LoadTileset(t.g, "   "));
  EXPECT_EQ(t.g.TileCount(), 0);
  // The one remaining element is the unused slot 0, which keeps the tiles counted from 1.
  EXPECT_EQ(t.g.Tiles.v.size(), 1u);
  EXPECT_EQ(t.g.TilesetBitmap, "");
  EXPECT_EQ(t.g.TileWidth, 0);
  EXPECT_EQ(t.g.TilesetName, "gras.tle");  // left to the caller
}

TEST(TilesetFile, ScalesPixelValuesHalfToEvenButNotAnim) {
  GameData g;
  g.CoordScale = 2.5f;
  // The inputs are chosen so that the scaled values land on a half, where rounding to even differs
  // from rounding up. Anim is the number of another tile and not a distance, so scaling it would
  // break the animation.
  ASSERT_TRUE(DecodeTileset(g, B({1, 0}) + I({1, 3}) + I({5, -3, 7})));
  EXPECT_EQ(g.TileWidth, 2);   // 2.5 -> 2
  EXPECT_EQ(g.TileHeight, 8);  // 7.5 -> 8
  EXPECT_EQ(g.Tiles[1], (Tile{12, -8, 7}));  // 12.5 -> 12, -7.5 -> -8
}

TEST(TilesetFile, SaveRefusesANameItCannotStoreAndKeepsTheOldFile) {
  TempGame t;
  t.dir.Write("gras.tle", kTwoTiles);
  ASSERT_TRUE(LoadTileset(t.g, "gras.tle"));
  // The length of the name is stored in a single byte, so 255 characters are the most that fit.
  t.g.TilesetBitmap = std::string(256, 'a');
  bool ok = true;
  EncodeTileset(t.g, &ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(SaveTileset(t.g));
  EXPECT_EQ(t.dir.Read("gras.tle"), kTwoTiles);
  t.g.TilesetBitmap = std::string(255, 'a');
  EXPECT_TRUE(SaveTileset(t.g));
  // The 6 bytes are the version, the name length and two 2-byte sizes; the 12 are two tiles of
  // three 2-byte values.
  EXPECT_EQ(t.dir.Read("gras.tle").size(), 6u + 255 + 12);
}

TEST(TilesetFile, SaveReplacesTheFileTheNameResolvesToOrCreatesItLowerCased) {
  TempGame t;
  t.dir.Write("Tiles/Gras.TLE", kTwoTiles);
  ASSERT_TRUE(LoadTileset(t.g, "tiles\\gras.tle"));
  // The change makes the saved bytes differ from those loaded, so the comparison below proves that
  // Gras.TLE was really rewritten.
  t.g.Tiles[1].Anim = 1;
  ASSERT_TRUE(SaveTileset(t.g));
  EXPECT_EQ(t.dir.Read("Tiles/Gras.TLE"), EncodeTileset(t.g));
  // On a file system that tells case apart, a save that took the name literally would have made a
  // second folder.
  EXPECT_FALSE(t.dir.Exists("tiles"));

  t.g.TilesetName = "Tiles\\Neu.TLE";
  ASSERT_TRUE(SaveTileset(t.g));
  // The existing folder is found whatever its case and keeps its spelling; only the new file's
  // name is lower-cased.
  EXPECT_TRUE(t.dir.Exists("Tiles/neu.tle"));
}

TEST(TilesetFile, FailedSaveReturnsFalse) {
  TempGame t;
  std::filesystem::create_directories(t.dir.path() / "busy.tle" / "inside");
  t.g.TilesetName = "busy.tle";
  EXPECT_FALSE(SaveTileset(t.g));  // the name is a folder: the rename cannot replace it
  EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() / "busy.tle" / "inside"));
  // An empty name unloads a tileset when loading, but there is nothing to save to, so here it is a
  // failure.
  t.g.TilesetName = "";
  EXPECT_FALSE(SaveTileset(t.g));
  t.g.TilesetName = "..\\outside.tle";
  EXPECT_FALSE(SaveTileset(t.g));
  EXPECT_FALSE(std::filesystem::exists(t.dir.path().parent_path() / "outside.tle"));
}

}  // namespace
