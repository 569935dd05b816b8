// The tileset's terrains move with the tiles that are inserted and deleted, and undo brings
// them back.
#include <gtest/gtest.h>

#include "editing/EditHistory.h"
#include "editing/EntryEdits.h"
#include "gamedata/TerrainFile.h"
#include "gamedata/TerrainText.h"

namespace {

// Tiles 1..5; inserting or deleting one moves the corners of the later tiles with them, the
// terrains' picture tiles too, and undo brings back the set as it was.
TEST(TerrainFile, InsertedAndDeletedTilesKeepTheFileInStep) {
  GameData g;
  g.TilesetName = "dorf.tle";
  for (int i = 0; i < 5; ++i) g.Tiles.Add({0, 0, static_cast<Integer>(i + 1)});
  g.TilesetTerrains = ParsedTerrains(kTerrainText, 5);
  const TerrainSet before = g.TilesetTerrains;
  EditHistory h;

  h.Push(InsertTile(3, Tile{0, 0, 3}), g);
  EXPECT_EQ(EncodeTerrains(g.TilesetTerrains),
            "terrains 1\nset 4 Dorf\nterrain #58a040 1 Gras\nterrain #c8a868 0 Weg \xFC" "ber Land\n"
            "tile 1 1 1 1 1\ntile 2 1 1 1 1 0.25\ntile 5 2 2 1 1\ntile 6 0 2 0 1\n");
  h.Undo(g);
  EXPECT_EQ(g.TilesetTerrains, before);

  h.Push(DeleteTile(4), g);
  EXPECT_EQ(EncodeTerrains(g.TilesetTerrains),
            "terrains 1\nset 3 Dorf\nterrain #58a040 1 Gras\nterrain #c8a868 0 Weg \xFC" "ber Land\n"
            "tile 1 1 1 1 1\ntile 2 1 1 1 1 0.25\ntile 4 0 2 0 1\n");
  h.Push(DeleteTile(1), g);
  EXPECT_EQ(EncodeTerrains(g.TilesetTerrains),
            "terrains 1\nset 2 Dorf\nterrain #58a040 0 Gras\nterrain #c8a868 0 Weg \xFC" "ber Land\n"
            "tile 1 1 1 1 1 0.25\ntile 3 0 2 0 1\n");
  h.Undo(g);
  h.Undo(g);
  EXPECT_EQ(g.TilesetTerrains, before);
  h.Redo(g);
  h.Redo(g);
  EXPECT_EQ(g.TilesetTerrains.Tiles.size(), 2u);
}

}  // namespace
