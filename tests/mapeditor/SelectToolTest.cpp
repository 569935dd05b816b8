// The sixth map tool "Auswahl": a rectangle of cells framed by moving dashes; Ctrl+C copies
// both layers, Ctrl+V arms the stamp with them, Entf fills or clears them, Esc drops them.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "mapeditor/StampForm.h"
#include "session/EditorState.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "support/PanelHarness.h"
#include "mapeditor/SelectTool.h"
#include "mapeditor/ToolRegistry.h"

using namespace fixture;

namespace {

// Drives the selection tool with simulated mouse and key events on a map loaded from files. Each
// test builds its own SelectGame, which writes a tileset, a doodad set and a map, opens them and
// clicks the tool's button; Select then drags over cells and Key sends keys to the main window.
// Results are read back from the map cells, the undo history and the pixels of the view. What a
// cell holds at the start is computed from its position, so a test can work out the old value
// after an edit.
constexpr int kTile = 16;

// A 10 x 10 map of 16 x 16 tiles, cell (x, y) showing tile 1 + (x + 2y) % 15 and doodad
// (x + y) % 3, shown in a view of 200 x 200.
struct SelectGame : PanelHarness {
  SelectGame() {
    WriteBitmap("tiles.bmp", 64, 32);
    std::vector<Tile> tiles;
    // The bitmap has room for 4 x 2 tiles, so tiles 9 to 15 show the same pictures as 1 to 7.
    // Tests therefore compare tile numbers, not pictures.
    for (int i = 0; i < 15; ++i)
      tiles.push_back({Integer((i % 4) * 16), Integer((i / 4 % 2) * 16), Integer(i + 1)});
    dir.Write("grass.tle", TilesetBytes("tiles.bmp", 16, 16, tiles));
    dir.Write("trees.doo", DoodadSetBytes("tiles.bmp", {{0, 0, 8, 0, 8, 8, 1}, {0, 8, 8, 8, 8, 8, 2}}));
    std::vector<int> cells;
    std::vector<DoodadAt> doodads;
    for (int y = 1; y <= 10; ++y)
      for (int x = 1; x <= 10; ++x) {
        cells.push_back(Tile0(x, y));
        // Doodad 0 means an empty cell and gets no entry: (1, 2) sums to 3 and is left out, (2, 2)
        // sums to 4 and gets doodad 1.
        if (Doodad0(x, y)) doodads.push_back({x, y, Doodad0(x, y)});
      }
    dir.Write("world.map", MapBytes("grass.tle", "trees.doo", 10, 10, cells, doodads));
    Add(game.MapList, {"world.map"});
    Add(game.TilesetList, {"grass.tle"});
    Add(game.DoodadSetList, {"trees.doo"});
    ShowFirstMap();
    map->toolButtons[MapToolIndex<SelectTool>()]->click();
    dialogs.Clear();
  }
  // Stays within the tileset's 1 to 15: cell (2, 2) gives 1 + 6 % 15 = 7, cell (6, 7) gives 1 + 20
  // % 15 = 6.
  static int Tile0(int x, int y) { return 1 + (x + 2 * y) % 15; }
  static int Doodad0(int x, int y) { return (x + y) % 3; }
  // The middle of a cell in view pixels, cells counted from 1: (6, 7) gives (88, 104). It holds
  // only unscrolled and at 1x.
  static QPoint Cell(int x, int y) { return {(x - 1) * kTile + 8, (y - 1) * kTile + 8}; }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) { SendMouse(type, at, Qt::LeftButton, held); }
  // The move jumps straight to the end cell, and the corners may be given in any order. The
  // release reports no button held, as Qt does once the last button is up.
  void Select(int x0, int y0, int x1, int y1) {
    Send(QEvent::MouseButtonPress, Cell(x0, y0), Qt::LeftButton);
    Send(QEvent::MouseMove, Cell(x1, y1), Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, Cell(x1, y1), Qt::NoButton);
  }
  // Qt runs window-wide shortcuts only in the active window, so the main window is activated
  // before each key.
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    QApplication::setActiveWindow(main);
    QTest::keyClick(main, static_cast<Qt::Key>(key), mods);
  }
  MapCell At(int x, int y) const { return game.MapCells(x, y); }
};

TEST(SelectTool, ADragSelectsCellsShownByAMovingFrame) {
  SelectGame t;
  EXPECT_EQ(t.map->toolButtons[MapToolIndex<SelectTool>()]->toolTip(), "Auswahl");
  t.Select(4, 3, 2, 2);  // dragged up and to the left
  const CellSelection& s = t.editor.selection;
  ASSERT_TRUE(s.active);
  // The corners come out sorted although the drag ran from (4, 3) to (2, 2).
  EXPECT_EQ((std::vector<int>{s.Left(), s.Top(), s.Right(), s.Bottom()}), (std::vector<int>{2, 2, 4, 3}));
  EXPECT_EQ(t.editor.History.Steps(), 0u) << "selecting changes nothing";
  // The frame runs along the outer pixels of the selected cells, in dashes of four.
  const Surface& v = t.view->surface;
  // Cell (2, 2) starts at pixel (16, 16): the first dash covers x 16 to 19 in white, the next one
  // starts black at 20.
  EXPECT_EQ(v.Pixel(16, 16), 0xFFFFFFu);
  EXPECT_EQ(v.Pixel(20, 16), 0x000000u);
  // Lies in the middle of cell (3, 2), away from the frame, so it must look the same after the
  // dashes have moved.
  const Colour inside = v.Pixel(40, 24);
  EXPECT_NE(inside, 0xFFFFFFu);
  QTimer* clock = t.view->findChild<QTimer*>("SelectionClock");
  ASSERT_TRUE(clock);
  ASSERT_TRUE(clock->isActive());
  const int before = s.phase;
  // s refers to the live selection, and the wait runs the event loop, so the clock can fire and
  // the new phase is seen here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.phase == before + 1; }, 2000));
  EXPECT_EQ(v.Pixel(19, 16), 0x000000u) << "the dashes moved on by a pixel";
  EXPECT_EQ(v.Pixel(40, 24), inside);
}

TEST(SelectTool, CopyAndPasteCarryBothLayersInOneStep) {
  SelectGame t;
  t.Select(2, 2, 4, 3);
  t.Key(Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(t.editor.selection.hasCopy);
  // The copy counts its cells from 1 as the map does, so its first cell is the selection's top
  // left one.
  EXPECT_EQ(t.editor.selection.copy(1, 1).Tile, SelectGame::Tile0(2, 2));
  t.Key(Qt::Key_V, Qt::ControlModifier);
  StampForm* stamp = t.main->stampForm;
  ASSERT_TRUE(stamp->isVisible());
  EXPECT_TRUE(stamp->Placing());
  EXPECT_EQ(stamp->StampWidth, 3);
  EXPECT_EQ(stamp->StampHeight, 2);
  EXPECT_EQ(stamp->Stamp(1, 1), SelectGame::Tile0(2, 2));
  // The pressed cell takes the stamp's top left corner, so 3 x 2 cells land on (6, 7) to (8, 8).
  t.Send(QEvent::MouseButtonPress, SelectGame::Cell(6, 7), Qt::LeftButton);

  t.Send(QEvent::MouseButtonRelease, SelectGame::Cell(6, 7), Qt::NoButton);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(t.At(6 + x, 7 + y).Tile, SelectGame::Tile0(2 + x, 2 + y)) << x << "," << y;
      EXPECT_EQ(t.At(6 + x, 7 + y).Doodad, SelectGame::Doodad0(2 + x, 2 + y)) << x << "," << y;
    }
  // The first cell to the right of the stamp keeps its tile.
  EXPECT_EQ(t.At(9, 7).Tile, SelectGame::Tile0(9, 7));
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  ASSERT_TRUE(UndoEdit(t.editor));
  for (int y = 7; y <= 8; ++y)
    for (int x = 6; x <= 8; ++x)
      EXPECT_EQ(t.At(x, y), (MapCell{Integer(SelectGame::Tile0(x, y)), Integer(SelectGame::Doodad0(x, y))}));
  // The stamp's own pipette takes tiles only again.
  stamp->OnOkClicked();
}

TEST(SelectTool, EntfFillsTheSelectionWithThePaletteTileOrClearsItsDoodads) {
  SelectGame t;
  t.editor.SelIndex = 7;
  t.editor.refreshPanels(true);
  t.map->toolButtons[MapToolIndex<SelectTool>()]->click();
  t.Select(3, 3, 5, 4);
  t.Key(Qt::Key_Delete);
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x) {
      const bool in = x >= 3 && x <= 5 && y >= 3 && y <= 4;
      EXPECT_EQ(t.At(x, y).Tile, in ? 7 : SelectGame::Tile0(x, y)) << x << "," << y;
    }
  EXPECT_EQ(t.editor.History.Steps(), 1u);
  // With the doodad option ticked, the same key on the same selection clears doodads instead of
  // filling tiles.
  t.map->doodadsOption->setChecked(true);
  t.Key(Qt::Key_Delete);
  for (int y = 3; y <= 4; ++y)
    for (int x = 3; x <= 5; ++x) EXPECT_EQ(t.At(x, y).Doodad, 0);
  EXPECT_EQ(t.At(2, 3).Doodad, SelectGame::Doodad0(2, 3));
  EXPECT_EQ(t.editor.History.Steps(), 2u);
  ASSERT_TRUE(UndoEdit(t.editor));
  // Only the second step is undone: the doodad (4 + 3) % 3 = 1 is back, while the tile 7 of the
  // first step stays.
  EXPECT_EQ(t.At(4, 3).Doodad, SelectGame::Doodad0(4, 3));
  EXPECT_EQ(t.At(4, 3).Tile, 7);
}

TEST(SelectTool, AnotherSizeOfTheMapEndsTheSelection) {
  SelectGame t;
  t.Select(2, 2, 3, 3);
  t.map->mapWidthBox->setText("12");  // the grid is rebuilt
  // Differs from the 7 that cell (2, 2) holds, so a fill by the old selection would show.
  t.editor.SelIndex = 3;
  t.Key(Qt::Key_Delete);
  EXPECT_EQ(t.At(2, 2).Tile, SelectGame::Tile0(2, 2)) << "the old selection fills nothing";
  EXPECT_NE(t.view->surface.Pixel(16, 16), 0xFFFFFFu) << "and shows no frame";
}

TEST(SelectTool, EscDropsTheSelectionAndTheBoxesKeepTheirOwnKeys) {
  SelectGame t;
  t.Select(1, 1, 2, 2);
  t.Key(Qt::Key_Escape);
  EXPECT_FALSE(t.editor.selection.active);
  EXPECT_NE(t.view->surface.Pixel(0, 0), 0xFFFFFFu) << "no frame";
  t.editor.SelIndex = 3;
  t.Key(Qt::Key_Delete);
  EXPECT_EQ(t.editor.History.Steps(), 0u) << "nothing selected, nothing filled";
  t.Select(1, 1, 2, 2);
  t.map->mapWidthBox->setFocus();
  t.map->mapWidthBox->selectAll();
  QTest::keyClick(t.map->mapWidthBox, Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(t.editor.selection.hasCopy) << "Ctrl+C in a box copies its text";
  // The key goes to the box itself, whose whole text is selected. Cell (1, 1) must keep its tile 4
  // although it is selected and tile 3 is chosen.
  QTest::keyClick(t.map->mapWidthBox, Qt::Key_Delete);
  EXPECT_EQ(t.map->mapWidthBox->text(), "") << "Entf in a box deletes its text";
  EXPECT_EQ(t.At(1, 1).Tile, SelectGame::Tile0(1, 1));
}

}  // namespace
