// The tileset panel: choosing the tileset and its bitmap, the tile size, adding and deleting
// tiles with their animation chains, the position and successor boxes, the palette's buttons;
// each change one step of the history.
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "panels/PaletteCell.h"
#include "session/Repaint.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// Tileset mode with "set.tle" (tiles of 16 x 16 on a 64 x 32 bitmap) loaded from its list.
struct TilesetGame : PanelHarness {
  // The files are written before the lists name them, since choosing a tileset reads it from disk.
  // Qt's `setCurrentIndex` doesn't emit `activated`, so the constructor emits it by hand to load
  // "set.tle" as a user's choice would.
  explicit TilesetGame(const std::vector<Tile>& tiles) {
    WriteBitmap("tiles.bmp", 64, 32);
    WriteBitmap("other.bmp", 96, 48);
    dir.Write("set.tle", TilesetBytes("tiles.bmp", 16, 16, tiles));
    Add(game.TilesetList, {"set.tle"});
    // "broken.bmp" is listed like a real bitmap although its content is plain text, so a test can
    // choose it and meet a failing load.
    Add(game.BitmapList, {"broken.bmp", "other.bmp", "tiles.bmp"});
    dir.Write("broken.bmp", "no picture");
    editor.EditMode = kTilesetMode;
    main->ShowPanel(kTilesetMode);
    editor.refreshPanels(false);
    tileset->tilesetChoice->setCurrentIndex(0);
    emit tileset->tilesetChoice->activated(0);
  }
  // Tiles are numbered from 1, so element 0 of the storage is skipped; tile n is element n - 1 of
  // the returned vector.
  std::vector<Tile> Tiles() const {
    return std::vector<Tile>(game.Tiles.v.begin() + 1, game.Tiles.v.end());
  }
  // Takes the tile's number from 1, with 0 for no selection. The refresh brings the boxes in line
  // with the new index.
  void Select(int n) {
    editor.SelIndex = static_cast<Integer>(n);
    editor.refreshPanels(true);
  }
  // With the old text selected, the first key replaces it and the box then changes key by key:
  // "24" passes through "2".
  void Type(QLineEdit* box, const char* text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Sends the focus-out event straight to the box, so its leaving code runs without another widget
  // having to take the focus.
  void Leave(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
  }
};

// Each entry is X, Y and the number of the successor. Tiles 1 to 3 name themselves and tile 4
// names tile 3, which gives the add cases a link that has to move.
const std::vector<Tile> kFour = {{0, 0, 1}, {16, 0, 2}, {32, 0, 3}, {48, 0, 3}};

TEST(TilesetPanel, ChoosingTheTilesetLoadsItAndItsBitmap) {
  TilesetGame t(kFour);
  EXPECT_EQ(t.game.TilesetName, "set.tle");
  EXPECT_EQ(t.game.TileCount(), 4);
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 64);
  // The scroll bar's maximum is the bitmap's full width in pixels, and the palette bar's below is
  // the number of tiles.
  EXPECT_EQ(t.hscroll->maximum(), 64);
  EXPECT_EQ(t.tileset->tileWidthBox->text(), "16");
  EXPECT_EQ(t.tileset->paletteBar->maximum(), 4);
  // Loading is no edit: it leaves neither the modified mark nor a step to undo.
  EXPECT_FALSE(t.editor.Modified);
  EXPECT_FALSE(t.editor.History.CanUndo());
}

// Both selections are tile numbers from 1, with 0 for none; `after` is the whole list expected
// once the button was clicked.
struct AddCase {
  const char* what;
  int selected;
  std::vector<Tile> after;
  int selectedAfter;
};

class TilesetAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(TilesetAdd, InsertsAfterTheSelectionAndUndoesInOneStep) {
  const AddCase& c = GetParam();
  TilesetGame t(kFour);
  t.Select(c.selected);
  QTest::mouseClick(t.tileset->addTileButton, Qt::LeftButton);
  EXPECT_EQ(t.Tiles(), c.after) << c.what;
  EXPECT_EQ(t.editor.SelIndex, c.selectedAfter);
  EXPECT_EQ(t.tileset->paletteBar->maximum(), 5);
  EXPECT_EQ(t.tileset->tileXBox->text(), QString::number(c.after[c.selectedAfter - 1].X))
      << "the boxes show the new tile";
  EXPECT_TRUE(t.editor.Modified);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.Tiles(), kFour);
  // With nothing left to undo, the insertion and the renumbered links must have been one step.
  EXPECT_FALSE(t.editor.History.CanUndo());
  EXPECT_EQ(t.tileset->paletteBar->maximum(), 4);
}

// In the second case the new tile 3 copies tile 2's position (16, 0) and names itself. Old tile 3
// becomes 4 and still names itself; old tile 4 becomes 5 and its link goes from 3 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, TilesetAdd,
    ::testing::Values(
        AddCase{"no selection: appended at (0, 0), its own successor", 0,
                {{0, 0, 1}, {16, 0, 2}, {32, 0, 3}, {48, 0, 3}, {0, 0, 5}}, 5},
        AddCase{"tile 2 of 4: inserted at its position, links to 3 now name 4", 2,
                {{0, 0, 1}, {16, 0, 2}, {16, 0, 3}, {32, 0, 4}, {48, 0, 4}}, 3}));

struct DeleteCase {
  const char* what;
  std::vector<Tile> before;
  int deleted;
  std::vector<Tile> after;
};

class TilesetDelete : public ::testing::TestWithParam<DeleteCase> {};

// A link to a tile behind the deleted one drops by one, and a tile that named the deleted one
// becomes its own successor. Links left as they were would point at the wrong tile or past the
// end.
TEST_P(TilesetDelete, RenumbersTheChainsAndKeepsEveryLinkOnATile) {
  const DeleteCase& c = GetParam();
  TilesetGame t(c.before);
  t.Select(c.deleted);
  QTest::mouseClick(t.tileset->deleteTileButton, Qt::LeftButton);
  EXPECT_EQ(t.Tiles(), c.after) << c.what;
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_EQ(t.tileset->tileXBox->text(), "");
  // Saved and read back, every tile is still there (an Anim of 0 would end the list).
  ASSERT_TRUE(SaveTileset(t.game));
  // A second `GameData` on the same folder reads the file afresh, so the count comes from what was
  // saved and not from the tiles still in memory.
  GameData back;
  back.GameRoot = t.dir.path();
  ASSERT_TRUE(LoadTileset(back, "set.tle"));
  EXPECT_EQ(back.TileCount(), static_cast<int>(c.after.size()));
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.Tiles(), c.before);
}

// In the second case, lowering tile 2's link of 1 like the others would give 0; naming itself
// gives 1. Old tile 3 moves to 2 and its link follows from 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TilesetDelete,
    ::testing::Values(
        DeleteCase{"tile 3 of 5: tile 5 naming 4 becomes tile 4 naming 3, tile 2 names 2",
                   {{0, 0, 1}, {16, 0, 3}, {32, 0, 3}, {48, 0, 4}, {0, 16, 4}},
                   3,
                   {{0, 0, 1}, {16, 0, 2}, {48, 0, 3}, {0, 16, 3}}},
        DeleteCase{"tile 1 while tile 2 names it: tile 2 becomes tile 1 naming itself",
                   {{0, 0, 2}, {16, 0, 1}, {32, 0, 3}},
                   1,
                   {{16, 0, 1}, {32, 0, 2}}}));

TEST(TilesetPanel, TileSizeIsOneStepAndSizesBelowOneAreRefused) {
  TilesetGame t(kFour);
  t.Show();
  t.Type(t.tileset->tileWidthBox, "24");
  EXPECT_EQ(t.game.TileWidth, 24);
  // A cell is 8 pixels wider than its tile: 24 + 8 = 32 here, and 16 + 8 = 24 after the undo.
  EXPECT_EQ(t.tileset->paletteCells[0]->width(), 32) << "the cells take the new size";
  EXPECT_TRUE(t.editor.Modified);
  t.Leave(t.tileset->tileWidthBox);
  EXPECT_EQ(t.editor.History.Steps(), 1u) << "the keystrokes of one box make one step";

  t.dialogs.Clear();
  t.Type(t.tileset->tileHeightBox, "0");
  EXPECT_EQ(t.game.TileHeight, 16);
  EXPECT_EQ(t.dialogs.Count("beep"), 1);
  EXPECT_EQ(t.tileset->tileHeightBox->text(), "0") << "the text stays as typed";
  t.Leave(t.tileset->tileHeightBox);
  EXPECT_EQ(t.tileset->tileHeightBox->text(), "16") << "leaving shows the size in force";
  // `setText` replaces the text in a single change, so the box meets "-5" at once without the lone
  // "-" that typing would pass through.
  t.tileset->tileHeightBox->setText("-5");  // pasted
  EXPECT_EQ(t.game.TileHeight, 16);

  // The refused heights left no step behind, so this first undo already reaches the width.
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.TileWidth, 16);
  EXPECT_EQ(t.tileset->tileWidthBox->text(), "16");
  EXPECT_EQ(t.tileset->paletteCells[0]->width(), 24) << "undo lays the cells out again";
}

TEST(TilesetPanel, PositionBoxesChangeTheSelectedTileWithinSixteenBits) {
  TilesetGame t(kFour);
  t.Show();
  t.Select(2);
  t.Type(t.tileset->tileXBox, "40");
  t.Leave(t.tileset->tileXBox);
  t.Type(t.tileset->tileYBox, "-8");
  t.Leave(t.tileset->tileYBox);
  EXPECT_EQ(t.game.Tiles[2], (Tile{40, -8, 2}));
  // Leaving a box closes its step, so X and Y can be undone separately, Y first.
  EXPECT_EQ(t.editor.History.Steps(), 2u);

  t.dialogs.Clear();
  // 40000 lies above 32767, the largest signed 16-bit value, so X stays at 40.
  t.tileset->tileXBox->setText("40000");  // pasted
  EXPECT_EQ(t.game.Tiles[2].X, 40) << "beyond 16 bits";
  EXPECT_EQ(t.dialogs.Count("beep"), 1);
  t.Leave(t.tileset->tileXBox);
  EXPECT_EQ(t.tileset->tileXBox->text(), "40");

  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Tiles[2], (Tile{40, 0, 2}));
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Tiles[2], (Tile{16, 0, 2}));
}

TEST(TilesetPanel, SuccessorBoxTakesItsValueOnLeavingAndRefusesTilesThatDoNotExist) {
  TilesetGame t(kFour);
  t.Show();
  t.Select(1);
  // With four tiles the successor may be 1 to 4: "0" and "5" lie just outside on either side, and
  // "x" is no number.
  for (const char* refused : {"0", "5", "x"}) {
    t.Type(t.tileset->animBox, refused);
    EXPECT_EQ(t.game.Tiles[1].Anim, 1) << "typing alone changes nothing";
    t.Leave(t.tileset->animBox);
    EXPECT_EQ(t.game.Tiles[1].Anim, 1) << refused;
    EXPECT_EQ(t.tileset->animBox->text(), "1") << "the box shows the successor in force";
  }
  EXPECT_FALSE(t.editor.History.CanUndo());
  t.Type(t.tileset->animBox, "4");
  t.Leave(t.tileset->animBox);
  EXPECT_EQ(t.game.Tiles[1].Anim, 4);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Tiles[1].Anim, 1);
}

TEST(TilesetPanel, PaletteLeftSelectsRightMakesTheSuccessor) {
  TilesetGame t(kFour);
  t.Show();
  // `paletteCells` counts from 0, so cell 1 shows tile 2 while the palette is not scrolled.
  ASSERT_TRUE(t.tileset->paletteCells[1]->isVisible());
  QTest::mouseClick(t.tileset->paletteCells[1], Qt::RightButton);
  EXPECT_EQ(t.Tiles(), kFour) << "no tile selected: nothing";
  EXPECT_FALSE(t.editor.History.CanUndo());

  // Two water tiles: tile 1 shows tile 2 next and tile 2 shows tile 1.
  QTest::mouseClick(t.tileset->paletteCells[0], Qt::LeftButton);
  EXPECT_EQ(t.editor.SelIndex, 1);
  EXPECT_TRUE(t.tileset->paletteCells[0]->HasBorder());
  // The right click links the selected tile to the clicked one and leaves the selection alone.
  // Tile 2 therefore has to be selected with the left button before the click on cell 0 can make
  // tile 1 its successor.
  QTest::mouseClick(t.tileset->paletteCells[1], Qt::RightButton);
  QTest::mouseClick(t.tileset->paletteCells[1], Qt::LeftButton);
  QTest::mouseClick(t.tileset->paletteCells[0], Qt::RightButton);
  EXPECT_EQ(t.game.Tiles[1].Anim, 2);
  EXPECT_EQ(t.game.Tiles[2].Anim, 1);
  EXPECT_EQ(t.tileset->animBox->text(), "1");
  EXPECT_EQ(t.tileset->paletteCells[1]->toolTip(), "") << "the tool tip comes with a move";
  QTest::mouseMove(t.tileset->paletteCells[1]);
  EXPECT_EQ(t.tileset->paletteCells[1]->toolTip(), "Tile nr.2");

  // Each link is its own step: this undo resets tile 2 to itself, while tile 1 still names tile 2.
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Tiles[2].Anim, 2);
  EXPECT_EQ(t.game.Tiles[1].Anim, 2);

  // A click on the panel's background drops the selection.
  QTest::mouseClick(t.tileset, Qt::LeftButton, {}, QPoint(150, 120));
  EXPECT_EQ(t.editor.SelIndex, 0);
}

TEST(TilesetPanel, ChoosingTheBitmapIsOneStepAndABrokenBitmapIsNotTaken) {
  TilesetGame t(kFour);
  // Scrolled away from 0 first, so that the check below shows the new bitmap resets the position.
  t.hscroll->setValue(30);
  QComboBox* c = t.tileset->bitmapChoice;
  c->setCurrentIndex(c->findText("other.bmp"));
  emit c->activated(c->currentIndex());
  EXPECT_EQ(t.game.TilesetBitmap, "other.bmp");
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 96);
  EXPECT_EQ(t.hscroll->maximum(), 96);
  EXPECT_EQ(t.hscroll->value(), 0);
  EXPECT_TRUE(t.editor.Modified);

  c->setCurrentIndex(c->findText("broken.bmp"));
  emit c->activated(c->currentIndex());
  EXPECT_EQ(t.game.TilesetBitmap, "other.bmp");
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 96);
  EXPECT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_EQ(c->currentText(), "other.bmp");

  // A single undo leads back to "tiles.bmp", so the refused bitmap added no step.
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.TilesetBitmap, "tiles.bmp");
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 64) << "undo brings the old picture back";
  EXPECT_EQ(t.hscroll->maximum(), 64);
  EXPECT_EQ(c->currentText(), "tiles.bmp");
}

}  // namespace
