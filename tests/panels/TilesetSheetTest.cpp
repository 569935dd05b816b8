// The dock "Tileset": the bitmap with every entry outlined and numbered, a click that selects,
// a drag that places the selected entry (snapped on request) and Ctrl+drag that cuts a new one.
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "panels/TilesetSheet.h"
#include "render/GridLines.h"
#include "session/EditorState.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

// Tiles of 16 x 16 on a 64 x 32 bitmap (tile 1 at (0, 0), tile 2 at (16, 0), tile 3 at (32, 16)),
// a doodad set of two 8 x 8 sprites with their masks below, and a map on the tileset.
struct SheetGame : PanelHarness {
  explicit SheetGame(int mode) {
    WriteBitmap("tiles.bmp", 64, 32);
    dir.Write("set.tle", TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 1}, {16, 0, 2}, {32, 16, 3}}));
    dir.Write("set.doo", DoodadSetBytes("tiles.bmp", {{0, 0, 0, 8, 8, 8, 1}, {8, 0, 8, 8, 8, 8, 2}}));
    dir.Write("world.map", MapBytes("set.tle", "set.doo", 4, 4, std::vector<int>(16, 1)));
    Add(game.MapList, {"world.map"});
    Add(game.TilesetList, {"set.tle"});
    Add(game.DoodadSetList, {"set.doo"});
    Show();
    LoadFirst(mode);
    sheet = main->sheet;
    sheet->zoomChoice->setCurrentIndex(1);  // 2x
    dialogs.Clear();
  }
  TilesetSheet* sheet;
  void Mouse(QEvent::Type type, QPoint bitmap, Qt::MouseButtons held, Qt::KeyboardModifiers mods = {}) {
    const QPointF at(bitmap.x() * 2 + 1, bitmap.y() * 2 + 1);
    QMouseEvent ev(type, at, QPointF(sheet->canvas->mapToGlobal(at.toPoint())), Qt::LeftButton, held, mods);
    QApplication::sendEvent(sheet->canvas, &ev);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
    Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, mods);
    Mouse(QEvent::MouseMove, to, Qt::LeftButton, mods);
    Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton, mods);
  }
  QRgb Pixel(int x, int y) const { return sheet->canvas->grab().toImage().pixel(x, y) & 0xFFFFFF; }
};

TEST(TilesetSheet, ShowsTheWholeBitmapWithEveryEntryOutlined) {
  SheetGame t(kTilesetMode);
  EXPECT_TRUE(t.sheet->isVisible());
  EXPECT_EQ(t.sheet->windowTitle(), "Tileset");
  EXPECT_EQ(t.sheet->canvas->size(), QSize(128, 64)) << "the bitmap at 2x";
  // Tile 3's outline at (64, 32) on screen; inside it the bitmap's own pixel.
  EXPECT_EQ(t.Pixel(64, 40), 0xFFFF00u);
  EXPECT_EQ(t.Pixel(90, 50), qRgb(45, 25, 0x40) & 0xFFFFFF);
  t.editor.SelIndex = 3;
  RepaintView(t.editor);
  EXPECT_EQ(t.Pixel(64, 40), 0x00FFFFu) << "the selected entry stands out";
}

// "Raster" draws the tile grid over the sheet as over the view: here the line between the
// third and the fourth column of tiles, where no entry's outline runs.
TEST(TilesetSheet, TheGridLiesOverTheSheetWhileRasterIsOn) {
  SheetGame t(kTilesetMode);
  const QRgb bitmap = t.Pixel(96, 10);
  ASSERT_NE(bitmap, kGridColour);
  t.main->gridEntry->trigger();
  EXPECT_EQ(t.Pixel(96, 10), kGridColour);
  EXPECT_EQ(t.Pixel(40, 32), kGridColour) << "the line between the two rows";
  EXPECT_NE(t.Pixel(90, 10), kGridColour) << "between the lines the bitmap";
  t.main->gridEntry->trigger();
  EXPECT_EQ(t.Pixel(96, 10), bitmap);
}

TEST(TilesetSheet, AClickSelectsTheEntryTheMapPencilThenPaints) {
  SheetGame t(kMapMode);
  t.Mouse(QEvent::MouseButtonPress, {40, 20}, Qt::LeftButton);
  t.Mouse(QEvent::MouseButtonRelease, {40, 20}, Qt::NoButton);
  EXPECT_EQ(t.editor.SelIndex, 3);
  EXPECT_TRUE(t.map->toolButtons[0]->isEnabled()) << "as a palette click: the tools can paint";
  EXPECT_EQ(t.editor.History.Steps(), 0u);
}

TEST(TilesetSheet, ADragPlacesTheSelectedTileSnappedInOneStep) {
  SheetGame t(kTilesetMode);
  t.editor.SelIndex = 2;
  t.main->snapEntry->setChecked(true);
  t.Drag({37, 3}, {50, 14});
  EXPECT_EQ(t.game.Tiles[2], (Tile{32, 0, 2}));
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  t.main->snapEntry->setChecked(false);
  t.Drag({5, 17}, {9, 20});
  EXPECT_EQ(t.game.Tiles[2], (Tile{5, 17, 2})) << "without snapping, where the drag began";
  ASSERT_EQ(t.editor.History.Steps(), 2u);
  ASSERT_TRUE(UndoEdit(t.editor));
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Tiles[2], (Tile{16, 0, 2}));
}

// Dragged towards the top left, the tile's corner follows the pointer through every move; the
// whole drag is still one step.
TEST(TilesetSheet, ADragTowardsTheTopLeftMovesTheTileAsItGoesInOneStep) {
  SheetGame t(kTilesetMode);
  t.editor.SelIndex = 2;
  t.Mouse(QEvent::MouseButtonPress, {40, 20}, Qt::LeftButton);
  t.Mouse(QEvent::MouseMove, {30, 12}, Qt::LeftButton);
  EXPECT_EQ(t.game.Tiles[2], (Tile{30, 12, 2})) << "placed while the drag goes on";
  t.Mouse(QEvent::MouseMove, {10, 4}, Qt::LeftButton);
  t.Mouse(QEvent::MouseMove, {3, 2}, Qt::LeftButton);
  t.Mouse(QEvent::MouseButtonRelease, {3, 2}, Qt::NoButton);
  EXPECT_EQ(t.game.Tiles[2], (Tile{3, 2, 2}));
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.Tiles[2], (Tile{16, 0, 2}));
}

TEST(TilesetSheet, CtrlDragCutsANewTileAfterTheSelectedOne) {
  SheetGame t(kTilesetMode);
  t.editor.SelIndex = 1;
  t.main->snapEntry->setChecked(true);
  t.Drag({20, 18}, {30, 30}, Qt::ControlModifier);
  ASSERT_EQ(t.game.TileCount(), 4);
  EXPECT_EQ(t.game.Tiles[2], (Tile{16, 16, 2})) << "after tile 1, its own successor";
  EXPECT_EQ(t.editor.SelIndex, 2);
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.TileCount(), 3);
}

TEST(TilesetSheet, DoodadsAndTheirMasksAreOutlinedAndADragSetsTheRectangle) {
  SheetGame t(kDoodadMode);
  EXPECT_EQ(t.Pixel(16, 20), 0xFF0000u) << "doodad 2's mask at (8, 8)";
  t.editor.SelIndex = 2;
  t.Drag({20, 4}, {35, 11});
  EXPECT_EQ(t.game.Doodads[2].X, 20);
  EXPECT_EQ(t.game.Doodads[2].Y, 4);
  EXPECT_EQ(t.game.Doodads[2].Width, 16);
  EXPECT_EQ(t.game.Doodads[2].Height, 8);
  EXPECT_EQ(t.game.Doodads[2].MaskX, 8) << "the picture moved, the mask stays";
  EXPECT_EQ(t.editor.History.Steps(), 1u);
  t.Drag({40, 0}, {47, 7}, Qt::ControlModifier);
  ASSERT_EQ(t.game.DoodadCount(), 3);
  EXPECT_EQ(t.game.Doodads[3].X, 40);
  EXPECT_EQ(t.game.Doodads[3].Width, 8);
  EXPECT_EQ(t.editor.History.Steps(), 2u);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.game.DoodadCount(), 2);
}

}  // namespace
