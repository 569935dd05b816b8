// The map panel: choosing a map, its tileset and doodad set, the size boxes, the palette.
#include <filesystem>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "panels/PaletteCell.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// Sends activated by hand, since Qt does not do so for a change made from code. An index of -1,
// from a name that is not listed, clears the chooser and is passed on to the handler as it is.
void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

int IndexOf(QComboBox* combo, const char* text) { return combo->findText(text); }

// A game with one 10 x 10 map ("world.map") on a tileset of 16 x 16 tiles and a doodad set,
// and a second tileset and doodad set to switch to.
struct MapGame : PanelHarness {
  MapGame() {
    WriteBitmap("tiles.bmp", 64, 32);
    WriteBitmap("stone.bmp", 48, 48);
    WriteBitmap("trees.bmp", 40, 40);
    std::vector<Tile> tiles;
    // The bitmap holds 4 x 2 tiles, so the 15 entries go round it: i = 5 lies at (16, 16), and i =
    // 8 is back at (0, 0). The third value is the tile's own number, which makes every tile its
    // own successor.
    for (int i = 0; i < 15; ++i) tiles.push_back({Integer((i % 4) * 16), Integer((i / 4 % 2) * 16), Integer(i + 1)});
    dir.Write("grass.tle", TilesetBytes("tiles.bmp", 16, 16, tiles));
    dir.Write("stone.tle", TilesetBytes("stone.bmp", 16, 16, {{0, 0, 1}, {16, 0, 2}}));
    dir.Write("broken.tle", "\x02");
    // Sizes differ on purpose: doodad 2 is 20 high, the others 10, so the palette's layout shows
    // which doodad a cell holds.
    dir.Write("trees.doo", DoodadSetBytes("trees.bmp", {{0, 0, 10, 0, 10, 10, 1},
                                                        {0, 10, 10, 10, 10, 20, 2},
                                                        {20, 0, 30, 0, 10, 10, 3}}));
    dir.Write("bushes.doo", DoodadSetBytes("trees.bmp", {{0, 0, 10, 0, 8, 8, 1}}));
    dir.Write("broken.doo", "");
    std::vector<int> cells;
    // Row by row, in the order of the file. The formula yields 1 to 15, so each cell names an
    // existing tile; (3, 4) gets 1 + 7 = 8. Neighbours differ, so a shifted row or column is
    // noticed.
    for (int y = 1; y <= 10; ++y)
      for (int x = 1; x <= 10; ++x) cells.push_back(1 + (x + y) % 15);
    // The last argument places doodad 2 on cell (3, 4), the one doodad that the size tests look
    // for.
    dir.Write("world.map", MapBytes("grass.tle", "trees.doo", 10, 10, cells, {{3, 4, 2}}));
    dir.Write("broken.map", "\x07");
    Add(game.MapList, {"broken.map", "world.map"});
    Add(game.TilesetList, {"broken.tle", "grass.tle", "stone.tle"});
    Add(game.DoodadSetList, {"broken.doo", "bushes.doo", "trees.doo"});
    Add(game.BitmapList, {"stone.bmp", "tiles.bmp", "trees.bmp"});
    editor.refreshPanels(false);
  }
  // A failed ASSERT leaves only this function, not the calling test. The dialogs are cleared last,
  // so that tests count from a loaded map.
  void LoadWorld() {
    Choose(map->mapChoice, IndexOf(map->mapChoice, "world.map"));
    ASSERT_EQ(game.MapName, "world.map");
    dialogs.Clear();
  }
  int TileAt(int x, int y) { return game.MapCells(x, y).Tile; }
  // Has to stay the same formula as in the constructor; it tells what world.map held at a cell
  // before any edit.
  int Expected(int x, int y) { return 1 + (x + y) % 15; }
};

}  // namespace

TEST(MapPanel, ChoosingAMapLoadsItWithItsTilesetAndDoodadSet) {
  MapGame t;
  // The option, the selection and the flag are put in states that the load has to reset; from
  // their defaults the checks below would prove nothing.
  t.map->doodadsOption->setChecked(true);
  t.editor.SelIndex = 4;
  t.editor.Modified = true;
  t.LoadWorld();
  EXPECT_EQ(t.game.MapWidth, 10);
  EXPECT_EQ(t.game.MapHeight, 10);
  EXPECT_EQ(t.game.TilesetName, "grass.tle");
  EXPECT_EQ(t.game.DoodadSetName, "trees.doo");
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_FALSE(t.editor.Modified);
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 64);
  EXPECT_EQ(t.editor.tilesetPicture.Height(), 32);
  EXPECT_EQ(t.editor.doodadPicture.Width(), 40);
  EXPECT_TRUE(t.map->tilesOption->isChecked());
  // The panel shows the loaded map.
  EXPECT_EQ(t.map->mapChoice->currentText(), "world.map");
  EXPECT_EQ(t.map->tilesetChoice->currentText(), "grass.tle");
  EXPECT_EQ(t.map->doodadSetChoice->currentText(), "trees.doo");
  EXPECT_EQ(t.map->mapWidthBox->text(), "10");
  EXPECT_EQ(t.map->mapHeightBox->text(), "10");
  // The window is not shown in this test, and the bars run to the full map size. In a shown window
  // the visible columns are taken off.
  EXPECT_EQ(t.hscroll->maximum(), 10);
  EXPECT_EQ(t.vscroll->maximum(), 10);
  EXPECT_EQ(t.map->paletteBar->maximum(), 15);
  EXPECT_EQ(t.dialogs.calls.size(), 0u);
}

TEST(MapPanel, ChoosingTheLoadedMapAgainDoesNothing) {
  MapGame t;
  t.game.MapName = "WORLD.map";  // the same file in other letters
  t.editor.Modified = true;
  Choose(t.map->mapChoice, IndexOf(t.map->mapChoice, "world.map"));
  // No map was loaded, only the name was set, so a width of 0 shows that the file was not read.
  EXPECT_EQ(t.game.MapWidth, 0);
  EXPECT_TRUE(t.editor.Modified);
  EXPECT_EQ(t.game.MapName, "WORLD.map");
}

TEST(MapPanel, FailedLoadsShowTheirMessage) {
  struct Case {
    const char* combo;
    const char* file;
    const char* message;
  } cases[] = {{"Combo4", "broken.map", "Fehler beim laden der Map!"},
               {"Combo1", "broken.tle", "Fehler beim laden des TileSet!"},
               {"Combo5", "broken.doo", "Fehler beim laden des Doodad Set!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh game for each case, so that a dialog or a changed name from one failure cannot reach
    // the next.
    MapGame t;
    t.LoadWorld();
    auto* combo = t.map->findChild<QComboBox*>(c.combo);
    // The chooser is looked up by its object name; a missing one has to end the test before it is
    // used.
    ASSERT_NE(combo, nullptr);
    // With nothing to save there is no save question, so the single dialog counted below is the
    // load error. It also shows that a failed load does not mark the map changed.
    t.editor.Modified = false;
    Choose(combo, IndexOf(combo, c.file));
    ASSERT_EQ(t.dialogs.calls.size(), 1u);
    EXPECT_EQ(t.dialogs.calls[0].kind, "message");
    EXPECT_EQ(t.dialogs.calls[0].text, c.message);
    EXPECT_EQ(t.dialogs.calls[0].title, "Fehler");
    EXPECT_EQ(t.dialogs.calls[0].icon, Dialogs::Icon::Exclamation);
    EXPECT_FALSE(t.editor.Modified);
  }
}

TEST(MapPanel, AMapThatCannotBeSavedStaysLoadedWhenAnotherIsChosen) {
  MapGame t;
  t.LoadWorld();
  std::filesystem::create_directories(t.dir.path() / "locked.map");  // a folder: the save fails
  t.game.MapName = "locked.map";
  t.game.MapCells(2, 2).Tile = 7;
  t.editor.Modified = true;
  // The answer is yes, so the save is tried. Its failure gives up the choice as well: two dialogs
  // are recorded, and no load error for broken.map follows.
  t.dialogs.yesNoAnswers = {true};
  Choose(t.map->mapChoice, IndexOf(t.map->mapChoice, "broken.map"));
  ASSERT_EQ(t.dialogs.calls.size(), 2u);
  EXPECT_EQ(t.dialogs.calls[0].text, "Wollen sie die Map abspeichern?");
  // The system's own reason is appended to the message. The test builds it from the same error
  // code, so it does not depend on the language of the system.
  EXPECT_EQ(t.dialogs.calls[1].text,
            "Fehler beim speichern der Map!\n\n" + QString::fromLocal8Bit(std::strerror(EISDIR)));
  EXPECT_EQ(t.game.MapName, "locked.map");
  EXPECT_EQ(t.game.MapCells(2, 2).Tile, 7);
  EXPECT_TRUE(t.editor.Modified);
  EXPECT_EQ(t.map->mapChoice->currentIndex(), -1);  // the loaded map is in no list entry
}

TEST(MapPanel, ChoosingAnotherTilesetKeepsTheCellsAndMarksTheMapChanged) {
  MapGame t;
  t.LoadWorld();
  t.editor.SelIndex = 2;
  Choose(t.map->tilesetChoice, IndexOf(t.map->tilesetChoice, "stone.tle"));
  EXPECT_EQ(t.game.TilesetName, "stone.tle");
  EXPECT_EQ(t.game.TileCount(), 2);
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_TRUE(t.editor.Modified);
  EXPECT_FALSE(t.editor.Refreshing);
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 48);
  // Cell (5, 5) holds tile 11, which the new set of two tiles does not have. The number stays, so
  // going back to the larger set loses nothing.
  EXPECT_EQ(t.TileAt(5, 5), t.Expected(5, 5));
  EXPECT_TRUE(t.map->tilesOption->isChecked());
  EXPECT_EQ(t.map->tilesetChoice->currentText(), "stone.tle");
  EXPECT_EQ(t.map->paletteBar->maximum(), 2);
}

TEST(MapPanel, ChoosingAnotherDoodadSetShowsDoodadsInThePalette) {
  MapGame t;
  t.LoadWorld();
  Choose(t.map->doodadSetChoice, IndexOf(t.map->doodadSetChoice, "bushes.doo"));
  EXPECT_EQ(t.game.DoodadSetName, "bushes.doo");
  EXPECT_EQ(t.game.DoodadCount(), 1);
  EXPECT_TRUE(t.editor.Modified);
  EXPECT_FALSE(t.editor.Refreshing);
  EXPECT_TRUE(t.map->doodadsOption->isChecked());
  EXPECT_EQ(t.map->paletteBar->maximum(), 1);
  EXPECT_FALSE(t.map->paletteCells[0]->isHidden());  // the doodad palette was laid out
  // The doodad is 8 wide and the cell adds 8, which makes 16.
  EXPECT_EQ(t.map->paletteCells[0]->width(), 16);
}

TEST(MapPanel, WithoutAMapTheAssetChoosersSizeBoxesAndPaletteDoNothing) {
  MapGame t;
  Choose(t.map->tilesetChoice, IndexOf(t.map->tilesetChoice, "stone.tle"));
  Choose(t.map->doodadSetChoice, IndexOf(t.map->doodadSetChoice, "bushes.doo"));
  t.map->mapWidthBox->setText("7");
  // With a map loaded and the bar at 0 this would select entry 3.
  t.map->OnPaletteClicked(2);
  t.map->OnPaletteHovered(2);
  EXPECT_EQ(t.game.TilesetName, "");
  EXPECT_EQ(t.game.DoodadSetName, "");
  EXPECT_EQ(t.game.MapWidth, 0);
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_TRUE(t.map->paletteCells[2]->toolTip().isEmpty());
  EXPECT_FALSE(t.editor.Modified);
}

TEST(MapPanel, HandlersDoNothingWhileRefreshing) {
  MapGame t;
  t.LoadWorld();
  // The flag is up while the panels fill their own controls; handlers have to return early then,
  // or a refresh would be taken for an edit by the user. Here it is set by hand around changes
  // that would otherwise all take effect.
  t.editor.Refreshing = true;
  Choose(t.map->tilesetChoice, IndexOf(t.map->tilesetChoice, "stone.tle"));
  t.map->mapWidthBox->setText("3");
  t.map->OnPaletteClicked(1);
  t.map->doodadsOption->setChecked(true);
  t.editor.Refreshing = false;
  EXPECT_EQ(t.game.TilesetName, "grass.tle");
  EXPECT_EQ(t.game.MapWidth, 10);
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_EQ(t.map->paletteBar->maximum(), 15);  // Option2's handler did not run
}

TEST(MapPanel, GrowingTheMapKeepsItsCellsAndFillsNewOnesWithTileOne) {
  MapGame t;
  t.LoadWorld();
  // setText sends textChanged but not textEdited, so the panel's handler also answers to changes
  // made from code.
  t.map->mapWidthBox->setText("12");
  ASSERT_EQ(t.game.MapWidth, 12);
  ASSERT_EQ(t.game.MapCells.W, 12);
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 12; ++x)
      EXPECT_EQ(t.TileAt(x, y), x <= 10 ? t.Expected(x, y) : 1) << x << "," << y;
  // New cells get tile 1 but no doodad.
  EXPECT_EQ(t.game.MapCells(11, 4).Doodad, 0);
  EXPECT_EQ(t.game.MapCells(3, 4).Doodad, 2);
  EXPECT_EQ(t.hscroll->maximum(), 12);
  EXPECT_TRUE(t.editor.Modified);
}

TEST(MapPanel, SizesTypedDigitByDigitKeepTheCellsASmallerStepCutOff) {
  MapGame t;
  // The window is shown because typing and leaving a box depend on real keyboard focus.
  t.Show();
  t.LoadWorld();
  t.map->mapWidthBox->setFocus();
  t.map->mapWidthBox->selectAll();
  // After the "1" only column 1 is left in force. The cells cut off are kept while the box is
  // being edited, so at 12 columns 2 to 10 return with their old tiles, and only 11 and 12 are
  // new.
  QTest::keyClicks(t.map->mapWidthBox, "12");  // passes through a width of 1
  EXPECT_EQ(t.game.MapWidth, 12);
  t.map->mapHeightBox->setFocus();
  t.map->mapHeightBox->selectAll();
  QTest::keyClicks(t.map->mapHeightBox, "3");
  EXPECT_EQ(t.game.MapHeight, 3);
  QTest::keyClick(t.map->mapHeightBox, Qt::Key_Backspace);  // an empty box is no size yet
  EXPECT_EQ(t.game.MapHeight, 3);
  EXPECT_EQ(t.map->mapHeightBox->text(), "");
  // The height goes from 3 through 1 to 11, all in one edit that began at 10. Rows 4 to 10
  // therefore come back as they were, and only row 11 is filled with tile 1.
  QTest::keyClicks(t.map->mapHeightBox, "11");
  EXPECT_EQ(t.game.MapHeight, 11);
  for (int y = 1; y <= 11; ++y)
    for (int x = 1; x <= 12; ++x)
      EXPECT_EQ(t.TileAt(x, y), x <= 10 && y <= 10 ? t.Expected(x, y) : 1) << x << "," << y;
  EXPECT_EQ(t.game.MapCells(3, 4).Doodad, 2);
}

TEST(MapPanel, LeavingTheSizeBoxShowsTheSizeInForceAndEndsTheEdit) {
  MapGame t;
  t.Show();
  t.LoadWorld();
  t.map->mapWidthBox->setFocus();
  t.map->mapWidthBox->selectAll();
  QTest::keyClicks(t.map->mapWidthBox, "abc");
  EXPECT_EQ(t.game.MapWidth, 10) << "letters are no size";
  EXPECT_EQ(t.map->mapWidthBox->text(), "abc");
  t.map->mapHeightBox->setFocus();  // leaves Text1
  EXPECT_EQ(t.map->mapWidthBox->text(), "10");
  EXPECT_FALSE(t.editor.Refreshing);
  // What a finished edit cut off is gone: growing again brings new cells.
  t.map->mapWidthBox->setFocus();
  t.map->mapWidthBox->selectAll();
  QTest::keyClicks(t.map->mapWidthBox, "2");
  // Moving the focus away ends the edit at width 2; coming back starts a new one, which no longer
  // knows the cells cut off before.
  t.map->mapHeightBox->setFocus();
  t.map->mapWidthBox->setFocus();
  t.map->mapWidthBox->selectAll();
  QTest::keyClicks(t.map->mapWidthBox, "3");
  EXPECT_EQ(t.TileAt(1, 1), t.Expected(1, 1));
  EXPECT_EQ(t.TileAt(2, 1), t.Expected(2, 1));
  // The old tile at (3, 1) was 1 + 4 = 5, so a 1 proves that the column is new and not restored.
  EXPECT_EQ(t.TileAt(3, 1), 1);
  EXPECT_EQ(t.TileAt(3, 5), 1);
}

TEST(MapPanel, SizesThatCannotBeHeldAreRefused) {
  MapGame t;
  t.Show();
  t.LoadWorld();
  t.map->mapWidthBox->setFocus();
  t.map->mapWidthBox->selectAll();
  // 9, 99, 999 and 9999 are taken in turn. The fifth digit would give 99999, more than a 16-bit
  // size can hold, so it is refused with one beep and 9999 stays.
  QTest::keyClicks(t.map->mapWidthBox, "99999");
  EXPECT_EQ(t.game.MapWidth, 9999);
  EXPECT_EQ(t.map->mapWidthBox->text(), "99999") << "the text stays as typed";
  EXPECT_EQ(t.dialogs.Count("beep"), 1);
  QTest::keyClick(t.map->mapWidthBox, Qt::Key_Return);
  EXPECT_EQ(t.map->mapWidthBox->text(), "9999") << "Enter shows the size in force";
  // Too many cells to hold: 9999 x 500 is refused, the height stays.
  t.map->mapHeightBox->setFocus();
  t.map->mapHeightBox->selectAll();
  // 5 and 50 are accepted, the latter giving 9999 x 50 = 499950 cells. 500 would need 4999500 and
  // is refused, so the height stays at the last size that fitted.
  QTest::keyClicks(t.map->mapHeightBox, "500");
  EXPECT_EQ(t.game.MapHeight, 50);
  EXPECT_EQ(t.map->mapHeightBox->text(), "500");
  EXPECT_EQ(t.game.MapCells.H, 50);
  EXPECT_EQ(t.dialogs.Count("beep"), 2);
  // Typed values are never wrapped into the 16-bit range.
  t.map->mapHeightBox->setText("70000");
  EXPECT_EQ(t.game.MapHeight, 50);
  t.map->mapHeightBox->setText("-4");
  EXPECT_EQ(t.game.MapHeight, 50) << "no size below 1";
}

TEST(MapPanel, SwitchingThePaletteKeepsTheSelectedNumber) {
  MapGame t;
  t.LoadWorld();
  // The number is kept even though the doodad set has only 3 entries, so it can stand beyond the
  // end of the palette until the tiles are shown again.
  t.editor.SelIndex = 5;
  t.map->doodadsOption->setChecked(true);
  EXPECT_EQ(t.editor.SelIndex, 5);
  EXPECT_EQ(t.map->paletteBar->maximum(), 3);
  EXPECT_FALSE(t.map->toolButtons[2]->isEnabled());  // no flood fill of doodads
  t.map->tilesOption->setChecked(true);
  EXPECT_EQ(t.editor.SelIndex, 5);
  EXPECT_EQ(t.map->paletteBar->maximum(), 15);
  EXPECT_TRUE(t.map->toolButtons[2]->isEnabled());
}

TEST(MapPanel, ClickingAPaletteCellSelectsItsEntry) {
  MapGame t;
  t.Show();
  t.LoadWorld();
  t.map->paletteBar->setValue(2);
  ASSERT_FALSE(t.map->paletteCells[1]->isHidden());
  // Cell 1 with the bar at 2 is entry 2 + 1 + 1 = 4: both the bar and the cells count from 0, the
  // entries from 1.
  QTest::mouseClick(t.map->paletteCells[1], Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(t.editor.SelIndex, 4);
  EXPECT_TRUE(t.map->paletteCells[1]->HasBorder());
  EXPECT_FALSE(t.map->paletteCells[0]->HasBorder());
  EXPECT_TRUE(t.map->toolButtons[0]->isEnabled());
  EXPECT_FALSE(t.editor.Refreshing);
  // A cell beyond the last tile still gives its number.
  t.map->paletteBar->setValue(12);
  // 12 + 8 + 1 = 21, though the set ends at tile 15; the number is not limited to the entries
  // there are.
  t.map->OnPaletteClicked(8);
  EXPECT_EQ(t.editor.SelIndex, 21);
}

TEST(MapPanel, PaletteToolTipsNameTheEntry) {
  MapGame t;
  t.Show();
  t.LoadWorld();
  t.map->paletteBar->setValue(10);
  QTest::mouseMove(t.map->paletteCells[1], QPoint(4, 4));
  // The handler is called directly as well, so the text does not depend on whether the simulated
  // mouse move is delivered. The bar at 10 and cell 1 give 10 + 1 + 1 = 12.
  t.map->OnPaletteHovered(1);
  EXPECT_EQ(t.map->paletteCells[1]->toolTip(), "Tile nr.12");
  t.map->doodadsOption->setChecked(true);
  t.map->OnPaletteHovered(0);
  // The number is worked out from the bar, because it cannot stay at 10 when the range shrinks
  // from 15 to 3.
  EXPECT_EQ(t.map->paletteCells[0]->toolTip(), QString("Doodad nr.%1").arg(t.map->paletteBar->value() + 1));
}

TEST(MapPanel, ScrollingThePaletteRedrawsItsCells) {
  MapGame t;
  t.LoadWorld();
  // A reference, not a copy, so the checks below see what each redraw leaves in the cell. The
  // picture starts 2 pixels in from the cell's edge, hence the 2 + in the coordinates.
  const Surface& cell = t.map->paletteCells[0]->surface;
  // Tile 1 lies at (0, 0) of the bitmap, tile 2 at (16, 0).
  EXPECT_EQ(cell.Pixel(2 + 3, 2 + 5), t.editor.tilesetPicture.Pixel(3, 5));
  t.map->paletteBar->setValue(1);
  EXPECT_EQ(cell.Pixel(2 + 3, 2 + 5), t.editor.tilesetPicture.Pixel(16 + 3, 5));
  // The doodad palette is laid out again on scrolling: cell 0 takes doodad 3's size.
  t.map->doodadsOption->setChecked(true);
  t.map->paletteBar->setValue(2);
  // Doodad 3 is 10 high, plus 8 for the cell. It is also the last one, so the next cell has
  // nothing to show and is hidden.
  EXPECT_EQ(t.map->paletteCells[0]->height(), 18);
  EXPECT_TRUE(t.map->paletteCells[1]->isHidden());
}

TEST(MapPanel, ClickingThePanelClearsTheSelection) {
  MapGame t;
  t.Show();
  t.LoadWorld();
  t.editor.SelIndex = 3;
  t.map->toolButtons[0]->setChecked(true);
  // The selection was set by hand, so the tool buttons are enabled only after this refresh.
  t.editor.refreshPanels(true);
  ASSERT_TRUE(t.map->toolButtons[0]->isEnabled());
  // The point has to lie on the bare panel; over a child widget the click would go there instead.
  QTest::mouseClick(t.map, Qt::LeftButton, {}, QPoint(126, 100));
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_FALSE(t.map->toolButtons[0]->isEnabled());
  EXPECT_FALSE(t.map->toolButtons[0]->isChecked());
  EXPECT_FALSE(t.editor.Refreshing);
}

TEST(MapPanel, DraggingTheThumbRedrawsThePaletteEvenBesideTheStampWindow) {
  MapGame t;
  t.LoadWorld();
  t.editor.tools.stampShown = true;  // the stamp window is open
  const Surface& cell = t.map->paletteCells[0]->surface;
  // A click on the bar (Change) waits while the stamp window is open ...
  t.map->paletteBar->setValue(1);
  // Still tile 1: the bar has moved, but the cell was not redrawn.
  EXPECT_EQ(cell.Pixel(5, 7), t.editor.tilesetPicture.Pixel(3, 5));
  // ... dragging the thumb (Scroll) redraws.
  t.map->paletteBar->setSliderDown(true);
  t.map->paletteBar->setValue(2);
  EXPECT_EQ(cell.Pixel(5, 7), t.editor.tilesetPicture.Pixel(32 + 3, 5));
  t.map->paletteBar->setSliderDown(false);
  t.editor.tools.stampShown = false;
}

TEST(MapPanel, AMissingBitmapIsReportedAndLeavesThePictureEmpty) {
  MapGame t;
  t.dir.Write("bare.tle", TilesetBytes("fehlt.bmp", 16, 16, {{0, 0, 1}}));
  t.dir.Write("bare.map", MapBytes("bare.tle", "", 2, 1, {1, 1}));
  Add(t.game.MapList, {"bare.map"});
  t.editor.refreshPanels(false);
  // World.map comes first so that a 64 pixel wide picture is in place. The failed bitmap has to
  // clear it, not leave the old one standing under the new map.
  t.LoadWorld();
  Choose(t.map->mapChoice, IndexOf(t.map->mapChoice, "bare.map"));
  EXPECT_EQ(t.game.MapName, "bare.map");
  EXPECT_EQ(t.game.MapWidth, 2);
  EXPECT_TRUE(t.editor.tilesetPicture.IsEmpty());
  // A missing bitmap is reported but does not undo the load: the name and size above are already
  // those of the new map.
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_EQ(t.dialogs.calls[0].text, "Fehler beim laden der Bitmap fehlt.bmp!");
  EXPECT_EQ(t.dialogs.calls[0].icon, Dialogs::Icon::Exclamation);
  EXPECT_EQ(t.map->mapChoice->currentText(), "bare.map");
}

TEST(MapPanel, TheNewMapButtonAsksForTheName) {
  MapGame t;
  t.Show();
  QTest::mouseClick(t.map->newMapButton, Qt::LeftButton);
  ASSERT_EQ(t.dialogs.Count("input"), 1);
  EXPECT_EQ(t.dialogs.Texts("input")[0], QString::fromUtf8("Wie soll die neue Karte heißen?"));
}

// Undo and redo of the map panel's edits, driven through the window's keys and menu.
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Replaces the whole text as a user would. Taking the focus also ends the edit in the box typed in
// before, so each call on another box starts a new step.
void TypeInto(QLineEdit* box, const char* keys) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, keys);
}

}  // namespace

TEST(MapPanelUndo, CtrlZGivesBackEveryCellASizeEditCutOffAndCtrlYRepeatsIt) {
  MapGame t;
  t.Show();
  t.LoadWorld();
  QAction* undo = t.main->editMenu.undoEntry;
  QAction* redo = t.main->editMenu.redoEntry;
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(undo->text(), Text("Rückgängig"));

  TypeInto(t.map->mapWidthBox, "3");
  TypeInto(t.map->mapHeightBox, "2");  // leaves the width box: a second step
  ASSERT_EQ(t.game.MapWidth, 3);
  ASSERT_EQ(t.game.MapHeight, 2);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->text(), Text("Rückgängig: Kartengröße"));
  // Cleared by hand, as if the map had just been saved, to show that an undo sets it again.
  t.editor.Modified = false;

  // The keys work while a size box has the focus: they reach the history, not the box.
  QTest::keyClick(t.map->mapHeightBox, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(t.game.MapHeight, 10);
  EXPECT_EQ(t.game.MapWidth, 3);
  QTest::keyClick(t.map->mapHeightBox, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(t.game.MapWidth, 10);
  ASSERT_EQ(t.game.MapCells.W, 10);
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(t.TileAt(x, y), t.Expected(x, y)) << x << "," << y;
  EXPECT_EQ(t.game.MapCells(3, 4).Doodad, 2);
  EXPECT_TRUE(t.editor.Modified);  // the save prompt still asks
  EXPECT_EQ(t.map->mapWidthBox->text(), "10");
  EXPECT_EQ(t.map->mapHeightBox->text(), "10");
  // The whole map's width, less the columns the view shows.
  EXPECT_EQ(t.hscroll->maximum(), std::max(0, 10 - t.view->width() / 16));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text(), Text("Wiederholen: Kartengröße"));

  QTest::keyClick(t.main, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(t.game.MapWidth, 3);
  // Ctrl+Shift+Z is a second key for redo. The steps return in the order they were made, width and
  // then height.
  QTest::keyClick(t.main, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(t.game.MapHeight, 2);
  EXPECT_EQ(t.map->mapHeightBox->text(), "2");
  EXPECT_FALSE(redo->isEnabled());
  // With nothing to repeat, the entry loses the name of the step and is disabled.
  EXPECT_EQ(redo->text(), Text("Wiederholen"));
}

TEST(MapPanelUndo, TheTilesetAndDoodadSetChoiceIsTakenBack) {
  MapGame t;
  t.LoadWorld();
  Choose(t.map->tilesetChoice, IndexOf(t.map->tilesetChoice, "stone.tle"));
  Choose(t.map->doodadSetChoice, IndexOf(t.map->doodadSetChoice, "bushes.doo"));
  ASSERT_EQ(t.game.TileCount(), 2);
  // The entry names only the latest step, so the tileset choice shows up here after the first
  // undo.
  EXPECT_EQ(t.main->editMenu.undoEntry->text(), Text("Rückgängig: Doodad Set wählen"));

  t.main->editMenu.undoEntry->trigger();
  EXPECT_EQ(t.game.DoodadSetName, "trees.doo");
  EXPECT_EQ(t.game.DoodadCount(), 3);
  EXPECT_EQ(t.map->doodadSetChoice->currentText(), "trees.doo");
  t.main->editMenu.undoEntry->trigger();
  EXPECT_EQ(t.game.TilesetName, "grass.tle");
  // The tiles themselves come back with the name: 15 again instead of the 2 of stone.tle.
  EXPECT_EQ(t.game.TileCount(), 15);
  EXPECT_EQ(t.editor.SelIndex, 0);
  EXPECT_EQ(t.map->tilesetChoice->currentText(), "grass.tle");
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 64);  // the old bitmap is shown again
  EXPECT_FALSE(t.editor.Refreshing);

  t.main->editMenu.redoEntry->trigger();
  EXPECT_EQ(t.game.TilesetName, "stone.tle");
  EXPECT_EQ(t.editor.tilesetPicture.Width(), 48);
  EXPECT_EQ(t.map->tilesetChoice->currentText(), "stone.tle");
}

TEST(MapPanelUndo, LoadingAnotherMapLeavesNothingToUndo) {
  MapGame t;
  t.LoadWorld();
  // Gives the history a step and marks the map changed, which is why the next choice asks whether
  // to save.
  t.map->mapWidthBox->setText("4");
  ASSERT_TRUE(t.main->editMenu.undoEntry->isEnabled());
  t.dialogs.yesNoAnswers = {false};  // do not save the resized map
  t.dir.Write("other.map", MapBytes("grass.tle", "", 2, 2, {1, 2, 3, 4}));
  t.game.MapList.Add("other.map");
  t.editor.refreshPanels(false);
  Choose(t.map->mapChoice, IndexOf(t.map->mapChoice, "other.map"));
  ASSERT_EQ(t.game.MapName, "other.map");
  EXPECT_FALSE(t.main->editMenu.undoEntry->isEnabled());
  // The recorded step belongs to the cells of world.map; applied to other.map it would bring back
  // a foreign size and foreign tiles.
  EXPECT_EQ(t.editor.History.Steps(), 0u);
}
