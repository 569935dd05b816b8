// Choosing the map's tileset and doodad set: loading, a set that cannot be loaded, undo from memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "editing/EditHistory.h"
#include "editing/SetMapAsset.h"
#include "editing/SetTileSize.h"
#include "editing/EditFixture.h"

namespace {

TEST(SetMapTileset, LoadsTheSetAndUndoGivesBackTheOldOneWithoutItsFile) {
  EditGame t;
  GameData& g = t.g;
  const Grid<MapCell> cells = g.MapCells;
  auto choice = std::make_unique<SetMapTileset>("Wald.TLE");
  // TryApply already changes the game and reports whether the set could be loaded, so the finished
  // edit goes in through Record; Push would apply it itself.
  ASSERT_TRUE(choice->TryApply(g));
  EditHistory h;
  h.Record(std::move(choice));
  // The name is kept as it was chosen, capitals included, though the file on disk is wald.tle.
  EXPECT_EQ(g.TilesetName, "Wald.TLE");
  EXPECT_EQ(g.TilesetBitmap, "wald.bmp");
  EXPECT_EQ(g.TileCount(), 2);
  EXPECT_EQ(g.TileFrames.Count(), 2);
  EXPECT_EQ(g.MapCells, cells);  // the cells keep their numbers
  EXPECT_EQ(h.UndoLabel(), "Tileset wählen");

  std::filesystem::remove(t.dir.path() / "wald.tle");  // undo and redo need no file
  h.Undo(g);
  EXPECT_EQ(g.TilesetName, "gras.tle");
  EXPECT_EQ(g.TileCount(), 5);
  EXPECT_EQ(g.TileWidth, 16);
  // The frames are a list beside the tiles and shrank to two with the new set, so undo has to
  // bring back entry 5 there as well.
  EXPECT_EQ(g.TileFrames[5], g.Tiles[5]);
  h.Redo(g);
  EXPECT_EQ(g.TilesetName, "Wald.TLE");
  EXPECT_EQ(g.TileWidth, 8);
}

TEST(SetMapTileset, ASetThatCannotBeLoadedChangesNothing) {
  EditGame t;
  t.dir.Write("kaputt.tle", B({2}) + S("x.bmp"));  // another format version
  const SavedGame before = Save(t.g);
  // A missing file, a wrong version byte and a path out of the game folder. The folder does hold a
  // wald.tle, so cutting the path down to its file name would let the tileset load.
  for (const char* name : {"fehlt.tle", "kaputt.tle", "..\\wald.tle"}) {
    SetMapTileset tiles(name);
    EXPECT_FALSE(tiles.TryApply(t.g)) << name;
    SetMapDoodadSet doodads(name);
    EXPECT_FALSE(doodads.TryApply(t.g)) << name;
  }
  EXPECT_EQ(Save(t.g), before);
  EXPECT_EQ(t.g.TilesetName, "gras.tle");
  EXPECT_EQ(t.g.DoodadSetName, "baum.doo");
}

TEST(SetMapDoodadSet, PushedItLoadsAndUndoRestoresTheNameAndDoodads) {
  EditGame t;
  GameData& g = t.g;
  const OneBasedList<Doodad> doodads = g.Doodads;
  EditHistory h;
  h.Push(std::make_unique<SetMapDoodadSet>("wald.doo"), g);
  EXPECT_EQ(g.DoodadSetName, "wald.doo");
  EXPECT_EQ(g.DoodadBitmap, "pilz.bmp");
  // The file holds two records of seven numbers; the second is all zeros and does not count as a
  // doodad.
  EXPECT_EQ(g.DoodadCount(), 1);
  // Undo returns the flags of what it changed, here the set's name and the doodads, but no tiles
  // or map cells.
  EXPECT_EQ(h.Undo(g), unsigned{kEditAssetNames | kEditDoodads});
  EXPECT_EQ(g.DoodadSetName, "baum.doo");
  EXPECT_EQ(g.Doodads, doodads);
  EXPECT_EQ(g.DoodadFrames.Count(), 3);
}

TEST(SetEntryDoodadSet, EachKindTradesOnlyItsOwnSet) {
  // The characters' and the items' sets: the same choice, each touching its own fields.
  EditGame t;
  GameData& g = t.g;
  const GameData before = g;
  EditHistory h;
  // Both kinds load the same wald.doo, so only the fields they write can tell them apart.
  h.Push(std::make_unique<SetCharacterDoodadSet>("wald.doo"), g);
  EXPECT_EQ(g.CharDoodadSetName, "wald.doo");
  EXPECT_EQ(g.CharDoodadBitmap, "pilz.bmp");
  EXPECT_EQ(g.CharDoodadCount(), 1);
  EXPECT_EQ(g.Doodads, before.Doodads);
  EXPECT_EQ(g.ItemDoodads, before.ItemDoodads);
  h.Push(std::make_unique<SetItemDoodadSet>("wald.doo"), g);
  EXPECT_EQ(g.ItemDoodadSetName, "wald.doo");
  EXPECT_EQ(g.ItemDoodadCount(), 1);
  // The newest step goes first: the items' set returns here, the characters' set with the next
  // undo.
  EXPECT_EQ(h.Undo(g), unsigned{kEditAssetNames | kEditItems});
  EXPECT_EQ(g.ItemDoodadSetName, "dinge.doo");
  EXPECT_EQ(g.ItemDoodads, before.ItemDoodads);
  EXPECT_EQ(h.Undo(g), unsigned{kEditAssetNames | kEditCharacters});
  EXPECT_EQ(g.CharDoodadSetName, "figuren.doo");
  EXPECT_EQ(g.CharDoodadBitmap, "figuren.bmp");
  EXPECT_EQ(g.CharDoodads, before.CharDoodads);
  EXPECT_EQ(g.CharDoodadFrames, before.CharDoodadFrames);
  SetItemDoodadSet broken("fehlt.doo");
  EXPECT_FALSE(broken.TryApply(g));
  EXPECT_EQ(g.ItemDoodadSetName, "dinge.doo");
}

TEST(SetTileSize, TypingMergesAndUndoGivesBackBothSides) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  // The width is typed as 3, then 32, and then the height as 8. Each edit carries both sides, so
  // the three merge across the two boxes into one step from 16 x 16 to 32 x 8, and a single undo
  // skips the sizes between.
  h.Push(SetTileSize(3, 16), g, true);
  h.Push(SetTileSize(32, 16), g, true);
  h.Push(SetTileSize(32, 8), g, true);
  EXPECT_EQ(h.Steps(), 1u);
  EXPECT_EQ(g.TileWidth, 32);
  EXPECT_EQ(g.TileHeight, 8);
  h.Undo(g);
  EXPECT_EQ(g.TileWidth, 16);
  EXPECT_EQ(g.TileHeight, 16);
}

}  // namespace
