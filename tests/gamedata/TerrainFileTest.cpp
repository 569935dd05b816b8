// The terrain file beside a tileset: its text both ways, the faults a reader names by line, and
// the load and save with the tileset.
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "gamedata/TerrainFile.h"
#include "gamedata/TerrainText.h"

namespace {

// Checks terrain text on its own first, then as the file saved and loaded with a tileset. Text is
// decoded against the number of tiles in the tileset, and a decoded set must encode to the same
// bytes. A refused text yields an error with its line and leaves the set untouched. Saving a
// tileset writes, removes or spares the file beside it, depending on whether the set has terrains,
// is empty, or is marked unreadable.
TEST(TerrainFile, ReadsEveryLineAndWritesTheSameText) {
  const TerrainSet s = ParsedTerrains(kTerrainText);
  EXPECT_EQ(s.Name, "Dorf");
  EXPECT_EQ(s.Tile, 3);
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Terrains[0], (Terrain{"Gras", 0x58a040, 1}));
  // The literal is split because a hex escape takes in every hex digit after it, and the b and e
  // of "ber" are such digits.
  EXPECT_EQ(s.Terrains[1], (Terrain{"Weg \xFC" "ber Land", 0xc8a868, 0}));
  // Tiles is keyed by tile number and holds the tiles that have a line: 1, 2, 4 and 5. Tile 3 has
  // none.
  ASSERT_EQ(s.Tiles.size(), 4u);
  EXPECT_EQ(s.Tiles.at(2).Weight, 0.25);
  EXPECT_EQ(s.Tiles.at(4).Corners, (std::array<uint8_t, 4>{2, 2, 1, 1}));
  // Corners hold terrain numbers counted from 1, in the order of the line: 2 stands for
  // Terrains[1], and 0 for no terrain at that corner.
  EXPECT_EQ(s.Tiles.at(5).Corners, (std::array<uint8_t, 4>{0, 2, 0, 1}));
  EXPECT_EQ(EncodeTerrains(s), kTerrainText);
  EXPECT_EQ(s.Find("WEG \xDC" "BER LAND"), 2);  // the umlaut's capital too
  // Find answers with the same numbers counted from 1, so 0 is free to mean not found.
  EXPECT_EQ(s.Find("Wasser"), 0);
}

TEST(TerrainFile, TakesWindowsLineEndsAndBlankLines) {
  EXPECT_EQ(ParsedTerrains("terrains 1\r\n\r\nterrain #000000 0 A\r\ntile 1 1 0 0 0\r\n"),
            ParsedTerrains("terrains 1\nterrain #000000 0 A\ntile 1 1 0 0 0\n"));
}

TEST(TerrainFile, NamesEachFaultWithItsLine) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "line 1: the file does not begin with \"terrains 1\""},
      {"terrains 2\n", "line 1: the file does not begin with \"terrains 1\""},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 12 1 1 1 1\n", "line 3: unknown tile 12 (the tileset has 9)"},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 0 1 1 1 1\n", "line 3: \"0\" is no tile number"},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 1 1 1 2 1\n", "line 3: tile 1 names terrain 2, which the file does not have"},
      {"terrains 1\nterrain #58a040 0 \n", "line 2: the name is empty"},
      {"terrains 1\nterrain #58a040 0  Gras\n", "line 2: the name \" Gras\" begins or ends with a space"},
      {"terrains 1\nterrain #58a040 0 Gr\tas\n", "line 2: the name holds a control character"},
      {"terrains 1\nterrain #58a040 0 Gras\nterrain #000000 0 GRAS\n", "line 3: the terrain \"GRAS\" comes twice"},
      {"terrains 1\nterrain 58a040 0 Gras\n", "line 2: \"58a040\" is no colour (#RRGGBB)"},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 1 1 1 1 1\ntile 1 1 1 1 1\n", "line 4: tile 1 comes twice"},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 1 1 1 1\n", "line 3: \"\" is no terrain number"},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 1 1 1 1 1 -2\n", "line 3: \"-2\" is no weight (a number of at least 0)"},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 1 1 1 1 1 1 x\n", "line 3: the line goes on after the weight"},
      {"terrains 1\nterrain #58a040 0 Gras\ntile 1 0 0 0 0\n", "line 3: tile 1 has no terrain at any corner"},
      {"terrains 1\ntile 1 0 1 0 0\nterrain #58a040 0 Gras\n", "line 3: terrains must come before the tiles"},
      {"terrains 1\nbaum 1\n", "line 2: \"baum\" begins no line of a terrain file"},
  };
  for (const Case& c : cases) {
    TerrainSet s;
    s.Name = "kept";
    std::string error;
    // The 9 is the tile count that the message about unknown tile 12 quotes.
    EXPECT_FALSE(DecodeTerrains(c.text, 9, s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(s.Name, "kept") << "a refused text leaves the set as it was";
  }
}

TEST(TerrainFile, LoadsAndSavesWithItsTileset) {
  TempGame t;
  GameData& g = t.g;
  g.TilesetName = "Dorf.tle";
  g.TilesetBitmap = "dorf.bmp";
  g.TileWidth = g.TileHeight = 16;
  for (int i = 0; i < 5; ++i) g.Tiles.Add({static_cast<Integer>(16 * i), 0, static_cast<Integer>(i + 1)});
  ASSERT_TRUE(SaveTileset(g));
  EXPECT_FALSE(AssetFileExists(g.GameRoot, "Dorf.tle.terrains")) << "no terrains, no file";

  // The text names tiles up to 5, so five tiles are the fewest it decodes for.
  g.TilesetTerrains = ParsedTerrains(kTerrainText, 5);
  ASSERT_TRUE(SaveTileset(g));
  std::string bytes;
  // The tileset was saved as "Dorf.tle", and the file is found in small letters: asset names match
  // whatever their case.
  ASSERT_TRUE(ReadAssetFile(g.GameRoot, "dorf.tle.terrains", bytes));
  EXPECT_EQ(bytes, kTerrainText);

  GameData h;
  h.GameRoot = g.GameRoot;
  ASSERT_TRUE(LoadTileset(h, "DORF.TLE"));
  EXPECT_EQ(h.TilesetTerrains, g.TilesetTerrains);
  // h still holds the terrains of the load before, so loading no tileset has to clear them.
  ASSERT_TRUE(LoadTileset(h, ""));
  EXPECT_TRUE(h.TilesetTerrains.Empty()) << "no tileset, no terrains";

  // Deleting every terrain takes the file away at the next save.
  g.TilesetTerrains = TerrainSet{};
  ASSERT_TRUE(SaveTileset(g));
  EXPECT_FALSE(AssetFileExists(g.GameRoot, "dorf.tle.terrains"));
}

TEST(TerrainFile, AnUnreadableFileLoadsAsNoTerrainsAndSurvivesTheNextSave) {
  TempGame t;
  GameData& g = t.g;
  g.TilesetName = "dorf.tle";
  g.TileWidth = g.TileHeight = 16;
  g.Tiles.Add({0, 0, 1});
  ASSERT_TRUE(SaveTileset(g));
  // The text is well formed, but its tile 7 does not exist in a tileset of one tile.
  const std::string broken = "terrains 1\nterrain #58a040 0 Gras\ntile 7 1 1 1 1\n";
  ASSERT_TRUE(WriteAssetFile(g.GameRoot, "dorf.tle.terrains", broken));
  ASSERT_TRUE(LoadTileset(g, "dorf.tle")) << "the tileset loads whatever its terrains are";
  EXPECT_TRUE(g.TilesetTerrains.Empty());
  // Unreadable tells this empty set from one that simply has no terrains.
  EXPECT_TRUE(g.TilesetTerrains.Unreadable);
  std::string why;
  // LoadTileset returned true and gave no reason, so the terrains are read again for the message.
  LoadTerrains(g, &why);
  EXPECT_EQ(why, "line 3: unknown tile 7 (the tileset has 1)");
  // An empty set normally removes the file at a save; the Unreadable mark has to prevent that
  // here.
  ASSERT_TRUE(SaveTileset(g));
  std::string bytes;
  ASSERT_TRUE(ReadAssetFile(g.GameRoot, "dorf.tle.terrains", bytes));
  EXPECT_EQ(bytes, broken) << "saving the tileset must not throw the author's terrains away";
}

}  // namespace
