// "Ansicht" > "Raster" (Ctrl+G) draws the tile grid over the view; "Einrasten" snaps the tile
// and doodad positions the mouse sets to it.
#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "render/GridLines.h"
#include "session/EditorState.h"
#include "session/GridStep.h"
#include "session/RepaintTurn.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// A 10 x 10 map of 16 x 16 tiles, its tileset on a 64 x 32 bitmap and a doodad set of 8 x 8
// sprites on it; Mainedit shown, the view 200 x 160.
struct GridGame : PanelHarness {
  explicit GridGame(int mode) {
    WriteBitmap("tiles.bmp", 64, 32);
    dir.Write("set.tle", TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 1}, {16, 0, 2}}));
    dir.Write("set.doo", DoodadSetBytes("tiles.bmp", {{0, 0, 0, 8, 8, 8, 1}}));
    dir.Write("world.map", MapBytes("set.tle", "", 10, 10, std::vector<int>(100, 1)));
    Add(game.MapList, {"world.map"});
    Add(game.TilesetList, {"set.tle"});
    Add(game.DoodadSetList, {"set.doo"});
    Show();
    LoadFirst(mode);
    if (mode != kMapMode) {
      editor.SelIndex = 1;
      editor.refreshPanels(true);
    }
    view->resize(200, 160);
    RepaintView(editor);
  }
  Colour At(int x, int y) const { return view->surface.Pixel(x, y); }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) { SendMouse(type, at, Qt::LeftButton, held); }
};

TEST(Grid, CtrlGDrawsTheCellGridOverTheMapAndTakesItAway) {
  GridGame t(kMapMode);
  ASSERT_NE(t.At(16, 2), kGridColour);
  QApplication::setActiveWindow(t.main);
  QTest::keyClick(t.main, Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(t.main->gridEntry->isChecked());
  // Lines at every 16 pixels across and down, dotted so that the map shows between the dots.
  EXPECT_EQ(t.At(16, 2), kGridColour);
  EXPECT_EQ(t.At(32, 4), kGridColour);
  EXPECT_EQ(t.At(2, 16), kGridColour);
  EXPECT_NE(t.At(16, 3), kGridColour);
  EXPECT_NE(t.At(3, 16), kGridColour);
  EXPECT_NE(t.At(8, 8), kGridColour);
  EXPECT_EQ(t.At(160, 2), kGridColour) << "the map's right edge";
  EXPECT_NE(t.At(176, 2), kGridColour) << "no grid over the black beside the map";
  t.main->zoomEntries[3]->trigger();  // 2x: a cell is 32 pixels
  EXPECT_NE(t.At(16, 2), kGridColour);
  EXPECT_EQ(t.At(32, 2), kGridColour);
  QTest::keyClick(t.main, Qt::Key_G, Qt::ControlModifier);
  EXPECT_FALSE(t.editor.viewOptions.grid);
  EXPECT_NE(t.At(32, 2), kGridColour);
}

TEST(Grid, OverTheTilesetBitmapTheGridFollowsScrollingAndZoom) {
  GridGame t(kTilesetMode);
  t.main->gridEntry->trigger();
  t.main->zoomEntries[5]->trigger();  // 5x: 320 x 160 pixels, the view scrolls across
  t.hscroll->setValue(5);
  ASSERT_EQ(t.hscroll->value(), 5);
  // Tile columns at bitmap x = 16 and 32 lie at (16 - 5) * 5 and (32 - 5) * 5.
  EXPECT_EQ(t.At(55, 2), kGridColour);
  EXPECT_EQ(t.At(135, 2), kGridColour);
  EXPECT_NE(t.At(56, 2), kGridColour);
}

TEST(Grid, SnappingPutsTheTileOnTheGridCellUnderThePointer) {
  struct Case {
    bool snap;
    QPoint at;  // view pixel at zoom 1
    Tile expected;
  };
  for (const Case& c : {Case{false, {21, 19}, {21, 19, 1}}, Case{true, {21, 19}, {16, 16, 1}},
                        Case{true, {47, 31}, {32, 16, 1}}, Case{true, {3, 2}, {0, 0, 1}}}) {
    GridGame t(kTilesetMode);
    t.main->snapEntry->setChecked(c.snap);
    t.Mouse(QEvent::MouseButtonPress, c.at, Qt::LeftButton);
    t.Mouse(QEvent::MouseButtonRelease, c.at, Qt::NoButton);
    EXPECT_EQ(t.game.Tiles[1], c.expected) << c.snap << " " << c.at.x() << "," << c.at.y();
  }
}

TEST(Grid, SnappingPutsTheDoodadOnTheGridOfItsSizeAndItsCornerOnTheNearestLine) {
  GridGame t(kDoodadMode);
  t.main->snapEntry->setChecked(true);
  t.Mouse(QEvent::MouseButtonPress, {19, 13}, Qt::LeftButton);
  EXPECT_EQ(t.game.Doodads[1].X, 16);
  EXPECT_EQ(t.game.Doodads[1].Y, 8);
  t.Mouse(QEvent::MouseMove, {37, 21}, Qt::LeftButton);  // nearest lines 40 and 24
  t.Mouse(QEvent::MouseButtonRelease, {37, 21}, Qt::NoButton);
  EXPECT_EQ(t.game.Doodads[1].Width, 24);
  EXPECT_EQ(t.game.Doodads[1].Height, 16);
  EXPECT_EQ(t.editor.History.Steps(), 1u);
}

TEST(Grid, SnapHelpers) {
  EXPECT_EQ(SnapDown(21, 16), 16);
  EXPECT_EQ(SnapDown(-1, 16), -16);
  EXPECT_EQ(SnapDown(32, 16), 32);
  EXPECT_EQ(SnapNearest(23, 16), 16);
  EXPECT_EQ(SnapNearest(24, 16), 32);
  EXPECT_EQ(SnapNearest(7, 0), 7);
}

}  // namespace
