// Adding, deleting and replacing entries: the renumbering of successors, selection rules, merging.
#include <gtest/gtest.h>

#include "editing/EditHistory.h"
#include "editing/EntryEdits.h"
#include "editing/ReplaceEntry.h"
#include "editing/EditFixture.h"

namespace {

// Checks that entry lists stay consistent when entries are added, deleted or replaced through an
// EditHistory. Entries refer to their animation successor by 1-based number, so an insertion or
// deletion must renumber the successors of the entries that stay. The builders make small lists
// from successor numbers alone, the tests push commands and compare the resulting numbers.
// Positions derived from the entry number, here 0, 16, 32 and so on, show which entry ended up
// where. The tileset name is set because AddTile gives no command without one.
GameData TilesNaming(std::initializer_list<Integer> anims) {
  GameData g;
  g.TilesetName = "gras.tle";
  for (Integer a : anims) g.Tiles.Add({static_cast<Integer>(16 * g.TileCount()), 0, a});
  return g;
}

// Doodad n gets X = 10 * n, and the set name is filled in as for a loaded set. Successor 0 is
// allowed here and means no animation.
GameData DoodadsNaming(std::initializer_list<Integer> anims) {
  GameData g;
  g.DoodadSetName = "baum.doo";
  for (Integer a : anims) g.Doodads.Add({static_cast<Integer>(10 * (g.DoodadCount() + 1)), 0, 0, 0, 8, 8, a});
  return g;
}

// A successor at or above the deleted number drops by one, but not below 1. Deleting 3 from {1, 3,
// 3, 4, 4} turns entry 2's successor 3 into 2, and the former 4 and 5, both naming 4, now name 3.
// Deleting 1 from {2, 1} would leave the survivor naming 0, so it gets 1, its own new number.
TEST(DeleteEntry, SuccessorsFollowTheirEntriesAndNeverBecomeZero) {
  struct Case {
    const char* what;
    std::vector<Integer> anims;
    int index;
    std::vector<Integer> expected;
  };
  const Case cases[] = {
      {"tile 3 of 5: 5 named 4, 2 named 3", {1, 3, 3, 4, 4}, 3, {1, 2, 3, 3}},
      {"the first, named by the second", {1, 1, 3}, 1, {1, 2}},
      {"the first of a chain 1 -> 2 -> 1", {2, 1}, 1, {1}},
      {"the last, named by the first", {3, 2, 3}, 3, {2, 2}},
      {"the only one", {1}, 1, {}},
  };
  for (const Case& c : cases) {
    for (bool tiles : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (tiles ? " (tiles)" : " (doodads)"));
      // Both lists get the same successors, so one expected list serves for DeleteTile and
      // DeleteDoodad alike.
      GameData g;
      for (Integer a : c.anims) {
        g.Tiles.Add({0, 0, a});
        g.Doodads.Add({0, 0, 0, 0, 1, 1, a});
      }
      EditHistory h;
      h.Push(tiles ? DeleteTile(c.index) : DeleteDoodad(MapDoodads, c.index), g);
      EXPECT_EQ(tiles ? Anims(g.Tiles) : Anims(g.Doodads), c.expected);
    }
  }
}

// The lower bound of 1 must not touch a successor that was 0 before. After deleting doodad 1 of
// {0, 3, 0}, the 3 becomes 2 and the last 0 stays.
TEST(DeleteEntry, ADoodadWithoutAnimationKeepsItsZero) {
  GameData g = DoodadsNaming({0, 3, 0});
  EditHistory h;
  h.Push(DeleteDoodad(MapDoodads, 1), g);
  EXPECT_EQ(Anims(g.Doodads), (std::vector<Integer>{2, 0}));
}

TEST(AddTile, InsertsAfterTheSelectionOrAppendsAndRenumbersLaterSuccessors) {
  GameData g = TilesNaming({1, 3, 4, 3});
  // The new tile takes number 3, and its successor 3 is already meant in the new numbering, so it
  // names itself. Only the older entries are shifted: 3 becomes 4 and 4 becomes 5, while the 1
  // stays.
  EntryAddition a = AddTile(g, 2, g.Tiles[2].X, g.Tiles[2].Y, 3);
  ASSERT_TRUE(a.command);
  EXPECT_EQ(a.index, 3);
  EditHistory h;
  h.Push(std::move(a.command), g);
  EXPECT_EQ(Anims(g.Tiles), (std::vector<Integer>{1, 4, 3, 5, 4}));
  EXPECT_EQ(g.Tiles[3], (Tile{16, 0, 3}));  // at the selected tile's place, naming itself
  // The frames follow the changed count without a call to RestartAnimation here.
  EXPECT_EQ(g.TileFrames.Count(), 5);

  // Selection 0 appends. With five tiles the new one becomes 6, so its successor has to be passed
  // as count + 1 to name itself.
  a = AddTile(g, 0, 0, 0, static_cast<Integer>(g.TileCount() + 1));
  EXPECT_EQ(a.index, 6);
  h.Push(std::move(a.command), g);
  EXPECT_EQ(g.Tiles[6], (Tile{0, 0, 6}));

  g.TilesetName.clear();
  EXPECT_FALSE(AddTile(g, 0, 0, 0, 1).command);
}

TEST(AddTile, TheStampCutsAnAreaIntoTilesAfterTheSelectedOne) {
  // Tile 4 at (32, 0) of 16-pixel tiles; a 2 x 2 area: tiles 5, 6, 7 follow it in row order.
  GameData g = TilesNaming({1, 2, 3, 4, 6, 5});
  g.Tiles[4] = Tile{32, 0, 4};
  g.TileWidth = g.TileHeight = 16;
  int sel = 4;
  const int x0 = 32, y0 = 0;
  EditHistory h;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) {
      // The area's first cell is the selected tile itself, already in the list at (32, 0).
      if (i == 1 && j == 1) continue;
      EntryAddition a = AddTile(g, sel, static_cast<Integer>(x0 + (j - 1) * 16),
                                static_cast<Integer>(y0 + (i - 1) * 16), static_cast<Integer>(sel + 1));
      h.Push(std::move(a.command), g);
      // Each new tile becomes the selection for the next. If sel stayed at 4, every insertion
      // would land at 5 and the tiles would come out in reverse order.
      sel = a.index;
    }
  ASSERT_EQ(g.TileCount(), 9);
  EXPECT_EQ(g.Tiles[5], (Tile{48, 0, 5}));
  EXPECT_EQ(g.Tiles[6], (Tile{32, 16, 6}));
  EXPECT_EQ(g.Tiles[7], (Tile{48, 16, 7}));
  // The former tiles 5 and 6 (naming each other) are now 8 and 9, still naming each other.
  EXPECT_EQ(g.Tiles[8].Anim, 9);
  // Three insertions before the pair moved its successors from 6 and 5 to 9 and 8.
  EXPECT_EQ(g.Tiles[9].Anim, 8);
}

// A copy of a doodad that names itself names itself too; otherwise it names the same entry as its
// model, under that entry's new number. With {3, 2, 3} and 2 selected the copy gets 3, its own
// number. With {1, 3, 3} the copied 3 means the old third doodad, which is now 4.
TEST(AddDoodad, CopiesTheSelectedDoodadAndChoosesItsSuccessor) {
  struct Case {
    const char* what;
    std::vector<Integer> anims;
    int sel;
    std::vector<Integer> expected;
    int at;
  };
  const Case cases[] = {
      {"to an empty set", {}, 0, {1}, 1},
      {"no selection appends", {2, 1}, 0, {2, 1, 3}, 3},
      {"2 of 3 naming itself", {3, 2, 3}, 2, {4, 2, 3, 4}, 3},
      {"2 naming 3", {1, 3, 3}, 2, {1, 4, 4, 4}, 3},
      {"the last, naming the first", {1, 1}, 2, {1, 1, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData g;
    g.DoodadSetName = "baum.doo";
    // X holds the original number, so a copy can be recognised by the X of the doodad it was taken
    // from.
    for (Integer a : c.anims) g.Doodads.Add({static_cast<Integer>(g.DoodadCount() + 1), 0, 0, 0, 4, 4, a});
    EntryAddition a = AddDoodad(g, c.sel);
    ASSERT_TRUE(a.command);
    EXPECT_EQ(a.index, c.at);
    EditHistory h;
    h.Push(std::move(a.command), g);
    EXPECT_EQ(Anims(g.Doodads), c.expected);
    Doodad added = g.Doodads[c.at];
    if (c.sel == 0) {
      // Without a selection there is nothing to copy: the new doodad is 8 x 8 at the origin and
      // names itself.
      EXPECT_EQ(added, (Doodad{0, 0, 0, 0, 8, 8, static_cast<Integer>(c.at)}));
    } else {
      EXPECT_EQ(added.X, c.sel);  // a copy of the selected one
    }
  }
  GameData none;
  EXPECT_FALSE(AddDoodad(none, 0).command);
}

// Unlike successors, item numbers stored in characters are not renumbered. StdWep stays 3 although
// only two items are left.
TEST(DeleteEntry, CharactersAndItemsMoveUpAndNumbersHeldElsewhereStay) {
  GameData g;
  FillSmallGame(g);  // Heldwin's standard weapon is item 3
  EditHistory h;
  h.Push(DeleteItem(2), g);
  ASSERT_EQ(g.ItemCount(), 2);
  EXPECT_EQ(g.Items[2].Name, "Feuer");
  EXPECT_EQ(g.Characters[1].StdWep, 3);
  h.Push(DeleteCharacter(1), g);
  // Ork moved up to number 1 after the first deletion, so the same number deletes him and empties
  // the list.
  h.Push(DeleteCharacter(1), g);
  EXPECT_EQ(g.CharacterCount(), 0);
  h.Push(DeleteCharacter(1), g);  // nothing left to delete
  EXPECT_EQ(h.UndoLabel(), "Charakter löschen");
  h.Undo(g);
  h.Undo(g);
  h.Undo(g);
  EXPECT_EQ(g.Characters[1].Name, "Heldwin");
}

// With five tiles, insertion accepts 1 to 6, where 6 appends, and deletion accepts 1 to 5, so the
// numbers here lie just outside or further off. The same holds for item 5 in a list of three.
// Comparing saved bytes also catches changes to other assets.
TEST(InsertEntry, NumbersOutsideTheListChangeNothing) {
  GameData g;
  FillSmallGame(g);
  const SavedGame before = Save(g);
  EditHistory h;
  for (int at : {0, 7, -3}) h.Push(InsertTile(at, Tile{1, 1, 1}), g);
  for (int at : {0, 6}) h.Push(DeleteTile(at), g);
  h.Push(InsertItem(5, Item{}), g);
  h.Push(DeleteDoodad(static_cast<DoodadSetKind>(7), 1), g);
  EXPECT_EQ(Save(g), before);
  while (h.CanUndo()) h.Undo(g);
  // Whatever the history holds after such pushes, undoing it must not alter the data either.
  EXPECT_EQ(Save(g), before);
}

// Merging needs the same entry as well as the same label. The three names of character 2 become
// one step; character 1 under the same label and the item each start another.
TEST(ReplaceEntry, TypingIntoOneBoxIsOneStep) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  for (const char* name : {"T", "Tr", "Troll"}) {
    Character c = g.Characters[2];
    c.Name = name;
    h.Push(ReplaceCharacter(2, c, "Name"), g, true);
  }
  Character other = g.Characters[1];
  other.Name = "X";
  h.Push(ReplaceCharacter(1, other, "Name"), g, true);  // another character
  Item it = g.Items[1];
  it.Visible = false;
  h.Push(ReplaceItem(1, it, "Sichtbar"), g, true);
  EXPECT_EQ(h.Steps(), 3u);
  h.Undo(g);
  h.Undo(g);
  EXPECT_EQ(g.Characters[2].Name, "Troll");
  h.Undo(g);
  // The merged step keeps the state before its first edit, so one undo skips the intermediate "T"
  // and "Tr".
  EXPECT_EQ(g.Characters[2].Name, "Ork");  // the fixture's name, given back
  EXPECT_FALSE(h.CanUndo());
}

// Replacing a tile leaves the number of entries alone and does not rebuild the frames. Frame 3
// still shows the fixture's X of 32 until RestartAnimation copies the new 200.
TEST(ReplaceEntry, LeavesTheFramesUntilTheAnimationRestarts) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  h.Push(ReplaceTile(3, Tile{200, 0, 3}, "X"), g);
  EXPECT_EQ(g.TileFrames[3].X, 32);
  RestartAnimation(g);
  EXPECT_EQ(g.TileFrames[3].X, 200);
}

}  // namespace
