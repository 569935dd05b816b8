// Every kind of edit, applied, undone and redone: the saved bytes come back exactly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editing/EditGroup.h"
#include "editing/EditHistory.h"
#include "editing/EntryEdits.h"
#include "editing/EventCellsEdit.h"
#include "editing/MapCellsEdit.h"
#include "editing/ReplaceEntry.h"
#include "editing/ResizeMap.h"
#include "editing/SetMapAsset.h"
#include "editing/SetTileSize.h"
#include "editing/EditFixture.h"

namespace {

// Runs one test for each entry of kCases, comparing the saved game before the edit, after it,
// after undo and after redo. An entry's make function builds the command from a fresh EditGame;
// depending on the applied flag, the history then either records the command or pushes it, which
// also carries it out. Undo and redo must both return the entry's effect bits, which name the
// kinds of data the edit touched. The helper functions build the commands that change the data
// while they are being put together.
struct Case {
  const char* what;
  // Builds the command; with `applied` it has already changed the data (it is recorded, not pushed).
  std::function<std::unique_ptr<EditCommand>(GameData&)> make;
  bool applied;
  unsigned effect;
};

// Each Set changes the map at once, so the finished stroke is recorded rather than pushed.
std::unique_ptr<EditCommand> Stroke(GameData& g, MapLayer layer) {
  auto e = std::make_unique<MapCellsEdit>(layer, "Stift");
  for (int x = 1; x <= 4; ++x) e->Set(g, x, 2, 2);
  // Cell 2,2 goes to 2 and then to 5; undo has to bring back what it held before the stroke, not
  // the 2 in between.
  e->Set(g, 2, 2, 5);  // the same cell twice
  return e;
}

std::unique_ptr<EditCommand> EventStroke(GameData& g) {
  auto e = std::make_unique<EventCellsEdit>("Stift");
  const EventCell wall{"", "", "", "", false, false};
  const EventCell door{"tuer.skr", "weg.skr", "", "", false, true};
  e->Set(g, 1, 1, wall);
  e->Set(g, 3, 2, door);
  // Cell 1,1 was already made a wall by this stroke, so undo must go back past the wall to the
  // original event.
  e->Set(g, 1, 1, door);
  return e;
}

std::unique_ptr<EditCommand> TilesetChoice(GameData& g, const char* name) {
  auto c = std::make_unique<SetMapTileset>(name);
  // TryApply carries out the choice here and reports whether it worked, so the case is marked as
  // applied and must not be pushed as well.
  EXPECT_TRUE(c->TryApply(g));
  return c;
}

std::unique_ptr<EditCommand> StampCut(GameData& g) {
  // The stamp's tileset mode: three tiles cut after tile 2, each selected in turn.
  auto group = std::make_unique<EditGroup>("Stempel");
  // sel follows the newest tile: 2, then 3, 4 and 5. Each new tile is given sel + 1, its own
  // number, and the next one goes in behind it.
  int sel = 2;
  for (int i = 0; i < 3; ++i) {
    EntryAddition a = AddTile(g, sel, static_cast<Integer>(64 + 16 * i), 16, static_cast<Integer>(sel + 1));
    // The group applies each command as it is added, so the next AddTile already sees the longer
    // tileset. Only the command is moved out of a; its index can still be read afterwards.
    group->Add(std::move(a.command), g);
    sel = a.index;
  }
  return group;
}

// A new kind of edit needs an entry here with the exact effect bits, because undo and redo are
// compared with them for equality. Edits that touch two kinds of data combine the bits, as a map
// resize does with size and cells. The applied flag must be true exactly when make has already
// changed the data.
const Case kCases[] = {
    {"pencil stroke, tile layer", [](GameData& g) { return Stroke(g, MapLayer::Tiles); }, true, kEditMapCells},
    {"pencil stroke, doodad layer", [](GameData& g) { return Stroke(g, MapLayer::Doodads); }, true, kEditMapCells},
    {"fill all, tiles", [](GameData&) { return FillLayer(MapLayer::Tiles, 4, "Alles füllen"); }, false, kEditMapCells},
    {"fill all, doodads", [](GameData&) { return FillLayer(MapLayer::Doodads, 2, "Alles füllen"); }, false, kEditMapCells},
    {"event stroke", EventStroke, true, kEditEventCells},
    {"event fill all",
     [](GameData&) { return FillEvents(EventCell{"a.skr", "b.skr", "c.skr", "d.skr", true, true}, "Alles füllen"); },
     false, kEditEventCells},
    {"map size smaller", [](GameData&) { return ResizeMap(2, 2); }, false, kEditMapSize | kEditMapCells},
    {"map size larger", [](GameData&) { return ResizeMap(6, 5); }, false, kEditMapSize | kEditMapCells},
    {"tile record", [](GameData&) { return ReplaceTile(2, Tile{99, 7, 3}, "X"); }, false, kEditTiles},
    {"map doodad record",
     [](GameData&) { return ReplaceDoodad(MapDoodads, 3, Doodad{1, 2, 3, 4, 5, 6, 1}, "Breite"); }, false, kEditDoodads},
    {"character doodad record",
     [](GameData&) { return ReplaceDoodad(CharDoodadSet, 1, Doodad{9, 9, 9, 9, 9, 9, 1}, "X"); }, false, kEditDoodads},
    {"item doodad record",
     [](GameData&) { return ReplaceDoodad(ItemDoodadSet, 2, Doodad{7, 7, 7, 7, 7, 7, 1}, "X"); }, false, kEditDoodads},
    {"character record",
     [](GameData& g) {
       // The change is made on a copy, so the game still holds the old record until the command is
       // pushed.
       Character c = g.Characters[2];
       c.HP = c.MaxHP = 44;  // HP raising MaxHP: two fields, one step
       return ReplaceCharacter(2, c, "Lebenspunkte");
     },
     false, kEditCharacters},
    {"item record",
     [](GameData& g) {
       Item it = g.Items[1];
       it.Name = "Großer Trank";
       return ReplaceItem(1, it, "Name");
     },
     false, kEditItems},
    {"tile inserted in the middle", [](GameData&) { return InsertTile(2, Tile{80, 0, 2}); }, false, kEditTiles},
    {"first tile deleted", [](GameData&) { return DeleteTile(1); }, false, kEditTiles},
    {"last tile deleted", [](GameData&) { return DeleteTile(5); }, false, kEditTiles},
    {"doodad added after the selected one",
     [](GameData& g) { return AddDoodad(g, 1).command; },
     false, kEditDoodads},
    {"first doodad deleted", [](GameData&) { return DeleteDoodad(MapDoodads, 1); }, false, kEditDoodads},
    {"character doodad deleted", [](GameData&) { return DeleteDoodad(CharDoodadSet, 2); }, false, kEditDoodads},
    {"character appended",
     [](GameData& g) {
       Character c;
       c.Name = "Heldwin";
       // One past the last number, which makes the insertion an append.
       return InsertCharacter(g.CharacterCount() + 1, c);
     },
     false, kEditCharacters},
    {"character deleted", [](GameData&) { return DeleteCharacter(1); }, false, kEditCharacters},
    {"item inserted first", [](GameData&) { return InsertItem(1, Item{"Item", 0, true, "", "", 0, 0, 0}); }, false, kEditItems},
    {"item deleted", [](GameData&) { return DeleteItem(2); }, false, kEditItems},
    {"tile size", [](GameData&) { return SetTileSize(24, 0); }, false, kEditTileSize},
    {"map tileset chosen", [](GameData& g) { return TilesetChoice(g, "wald.tle"); }, true, kEditAssetNames | kEditTiles},
    {"map doodad set chosen", [](GameData&) { return std::make_unique<SetMapDoodadSet>("WALD.doo"); }, false,
     kEditAssetNames | kEditDoodads},
    {"stamp cut into tiles", StampCut, true, kEditTiles},
};

class UndoRoundTrip : public testing::TestWithParam<Case> {};

TEST_P(UndoRoundTrip, UndoGivesBackTheSavedBytesAndRedoTheEdit) {
  const Case& c = GetParam();
  EditGame t;
  GameData& g = t.g;
  EditHistory history;
  // Must be saved before make runs, because the applied cases change the game inside it.
  const SavedGame before = Save(g);
  std::unique_ptr<EditCommand> cmd = c.make(g);
  ASSERT_TRUE(cmd);
  // Pushing an edit that make has already carried out would apply it a second time.
  if (c.applied)
    history.Record(std::move(cmd));
  else
    history.Push(std::move(cmd), g);
  const SavedGame after = Save(g);
  // Without a visible change, the undo comparison below would pass even if undo did nothing.
  ASSERT_NE(after, before) << "the edit changed nothing";
  // There is one animation frame per entry, so an edit that inserts or deletes entries has to
  // bring the frame lists along, and so does its undo.
  EXPECT_EQ(g.TileFrames.Count(), g.TileCount());
  EXPECT_EQ(g.DoodadFrames.Count(), g.DoodadCount());

  EXPECT_EQ(history.Undo(g), c.effect);
  EXPECT_EQ(Save(g), before);
  EXPECT_EQ(g.TileFrames.Count(), g.TileCount());
  EXPECT_EQ(history.Redo(g), c.effect);
  EXPECT_EQ(Save(g), after);
  // A second undo shows that the redone command is again ready to be taken back, with the same
  // bytes.
  history.Undo(g);
  EXPECT_EQ(Save(g), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoRoundTrip, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ from each other. Other characters become an underscore, so
                           // "fill all, tiles" turns into fill_all__tiles; two descriptions that
                           // differ only in punctuation would clash.
                           std::string n;
                           // The cast matters because isalnum is undefined for negative char
                           // values.
                           for (const char* p = info.param.what; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

}  // namespace
