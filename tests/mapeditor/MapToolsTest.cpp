// The mouse tools on the real map view: pressing, dragging and releasing change the data through
// the edit history, and the view shows it.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "editing/ToolCells.h"
#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "mapeditor/StampForm.h"
#include "render/EventMarkers.h"
#include "session/Cursors.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "support/PanelHarness.h"
#include "mapeditor/EventTools.h"
#include "mapeditor/FillAllTool.h"
#include "mapeditor/FloodFillTool.h"
#include "mapeditor/LineTool.h"
#include "mapeditor/PencilTool.h"
#include "mapeditor/PipetteTool.h"
#include "mapeditor/ToolRegistry.h"

using namespace fixture;

namespace {

constexpr int kTile = 16;

// A 10 x 10 map of 16 x 16 tiles: cell (x, y) holds tile 1 + (x + y) % 15 until a test paints
// its own; tile t lies at ((t - 1) % 4 * 16, (t - 1) / 4 % 2 * 16) of a bitmap whose pixel
// (x, y) has the colour (x, y, 0x40).
struct ToolGame : PanelHarness {
  ToolGame() {
    WriteBitmap("tiles.bmp", 64, 32);
    WriteBitmap("trees.bmp", 40, 40);
    std::vector<Tile> tiles;
    for (int i = 0; i < 15; ++i)
      tiles.push_back({Integer((i % 4) * 16), Integer((i / 4 % 2) * 16), Integer(i + 1)});
    dir.Write("grass.tle", TilesetBytes("tiles.bmp", 16, 16, tiles));
    dir.Write("trees.doo", DoodadSetBytes("trees.bmp", {{0, 0, 10, 0, 10, 10, 1}, {0, 10, 10, 10, 10, 20, 2}}));
    std::vector<int> cells;
    for (int y = 1; y <= 10; ++y)
      for (int x = 1; x <= 10; ++x) cells.push_back(1 + (x + y) % 15);
    dir.Write("world.map", MapBytes("grass.tle", "trees.doo", 10, 10, cells));
    Add(game.MapList, {"world.map"});
    Add(game.TilesetList, {"grass.tle"});
    Add(game.DoodadSetList, {"trees.doo"});
    ShowFirstMap();
  }

  static QPoint Cell(int x, int y) { return {(x - 1) * kTile + 8, (y - 1) * kTile + 8}; }
  void Press(QPoint at, Qt::MouseButton b = Qt::LeftButton) { SendMouse(QEvent::MouseButtonPress, at, b, b); }
  void Drag(QPoint at) { SendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void Hover(QPoint at) { SendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
  void Release(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(QEvent::MouseButtonRelease, at, b, Qt::NoButton);
  }
  void Click(QPoint at) {
    Press(at);
    Release(at);
  }
  // Chooses the tile (or doodad) to paint with and the tool, as the panel does.
  void Choose(int sel, int tool) {
    editor.SelIndex = static_cast<Integer>(sel);
    editor.refreshPanels(true);
    map->toolButtons[tool]->click();
  }
  int TileAt(int x, int y) const { return game.MapCells(x, y).Tile; }
  static int Original(int x, int y) { return 1 + (x + y) % 15; }
  // The colour tile t shows at (dx, dy) inside a cell.
  static Colour TilePixel(int t, int dx, int dy) {
    return static_cast<Colour>((((t - 1) % 4 * 16 + dx) << 16) | (((t - 1) / 4 % 2 * 16 + dy) << 8) | 0x40);
  }
  Colour ViewPixel(int x, int y, int dx = 8, int dy = 8) const {
    return view->surface.Pixel((x - 1) * kTile + dx, (y - 1) * kTile + dy);
  }
};

}  // namespace

// A stroke's step repaints its cells and the release the whole view; the view draws them once.
TEST(MapTools, AStrokesReleaseDrawsTheViewOnce) {
  struct Case {
    const char* tool;
    int index;
  } cases[] = {{"pencil", MapToolIndex<PencilTool>()},
               {"line", MapToolIndex<LineTool>()},
               {"flood fill", MapToolIndex<FloodFillTool>()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ToolGame t;
    t.Choose(5, c.index);
    t.Press(t.Cell(1, 1));
    t.Drag(t.Cell(3, 1));
    QSignalSpy renders(t.view, &MapView::rendered);
    t.Release(t.Cell(3, 1));
    EXPECT_EQ(renders.count(), 1);
    EXPECT_EQ(t.TileAt(1, 1), 5);
    EXPECT_EQ(t.ViewPixel(1, 1), ToolGame::TilePixel(5, 8, 8));
  }
}

TEST(MapTools, PencilTrailIsDrawnCellByCellAndUndoneInOneStep) {
  ToolGame t;
  t.Choose(5, MapToolIndex<PencilTool>());
  EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Pencil);
  t.Press(t.Cell(1, 1));
  for (QPoint p : {t.Cell(2, 1), t.Cell(3, 1), t.Cell(3, 2), t.Cell(20, 2) /* off the map */})
    t.Drag(p);
  // The trail shows before the release.
  EXPECT_EQ(t.ViewPixel(3, 2), ToolGame::TilePixel(5, 8, 8));
  t.Release(t.Cell(3, 2));
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 2}}) EXPECT_EQ(t.TileAt(x, y), 5);
  // The jump off the map paints the cells of the row up to the map's edge, nothing beside it.
  for (int x = 4; x <= 10; ++x) EXPECT_EQ(t.TileAt(x, 2), 5) << x;
  EXPECT_EQ(t.TileAt(4, 3), ToolGame::Original(4, 3));
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  EXPECT_EQ(t.editor.History.UndoLabel(), "Stift");
  EXPECT_TRUE(t.editor.Modified);

  ASSERT_TRUE(UndoEdit(t.editor));
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 2}}) EXPECT_EQ(t.TileAt(x, y), ToolGame::Original(x, y));
  EXPECT_EQ(t.ViewPixel(3, 2), ToolGame::TilePixel(ToolGame::Original(3, 2), 8, 8));
}

// A fast drag: the pointer's events come cells apart, and every cell on the line between two
// of them is painted, in one step. Each case: the pointer's cells, press first.
const std::vector<std::vector<std::pair<int, int>>> kFastDrags = {
    {{1, 1}, {6, 1}},                  // along a row
    {{2, 1}, {2, 9}},                  // down a column
    {{1, 1}, {8, 4}, {3, 9}},          // two slanted jumps
    {{9, 9}, {1, 1}},                  // backwards on the diagonal
    {{5, 5}, {14, 5}, {5, 8}},         // off the map and back: the cells on the map are painted
};

std::vector<std::pair<int, int>> LineCells(const std::vector<std::pair<int, int>>& drag) {
  std::vector<std::pair<int, int>> cells = {drag[0]};
  for (size_t i = 1; i < drag.size(); ++i)
    for (const CellPos& c : MarkLine(drag[i - 1].first, drag[i - 1].second, drag[i].first, drag[i].second))
      cells.emplace_back(c.X, c.Y);
  return cells;
}

// Drags the pointer through the cells of drag and checks each cell of the 10 x 10 map with
// painted(x, y, on the line).
template <typename Game, typename Check>
void FastDrag(Game& t, const std::vector<std::pair<int, int>>& drag, Check painted) {
  t.Press(t.Cell(drag[0].first, drag[0].second));
  for (size_t i = 1; i < drag.size(); ++i) t.Drag(t.Cell(drag[i].first, drag[i].second));
  t.Release(t.Cell(drag.back().first, drag.back().second));
  const auto line = LineCells(drag);
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x)
      painted(x, y, std::find(line.begin(), line.end(), std::pair{x, y}) != line.end());
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  ASSERT_TRUE(UndoEdit(t.editor));
}

TEST(MapTools, AFastPencilDragPaintsEveryCellBetweenThePointersCellsInOneStep) {
  for (const auto& drag : kFastDrags) {
    SCOPED_TRACE(testing::PrintToString(drag));
    ToolGame t;
    t.Choose(5, MapToolIndex<PencilTool>());
    FastDrag(t, drag, [&](int x, int y, bool on) {
      EXPECT_EQ(t.TileAt(x, y), on ? 5 : ToolGame::Original(x, y)) << x << "," << y;
    });
    for (int y = 1; y <= 10; ++y)
      for (int x = 1; x <= 10; ++x) EXPECT_EQ(t.TileAt(x, y), ToolGame::Original(x, y));
  }
}

TEST(MapTools, PencilOverItsOwnTileAndRightButtonChangeNothingAndLeaveTheMapUnmodified) {
  ToolGame t;
  t.Choose(ToolGame::Original(2, 2), MapToolIndex<PencilTool>());
  t.editor.Modified = false;
  t.Click(t.Cell(2, 2));
  EXPECT_EQ(t.editor.History.Steps(), 0u);
  EXPECT_FALSE(t.editor.Modified) << "a press that changes nothing leaves the asset unchanged";
  t.Choose(9, MapToolIndex<PencilTool>());
  t.Press(t.Cell(4, 4), Qt::RightButton);
  t.Release(t.Cell(4, 4), Qt::RightButton);
  EXPECT_EQ(t.TileAt(4, 4), ToolGame::Original(4, 4));
  EXPECT_FALSE(t.editor.Modified);
  t.Choose(3, MapToolIndex<PencilTool>());
  t.Click(t.Cell(4, 4));
  EXPECT_TRUE(t.editor.Modified) << "the step that changed the map marks it";
}

TEST(MapTools, PencilInTheDoodadLayerSetsThePressedCellOnly) {
  ToolGame t;
  t.map->doodadsOption->setChecked(true);
  t.Choose(2, MapToolIndex<PencilTool>());
  t.Press(t.Cell(3, 3));
  t.Drag(t.Cell(4, 3));
  t.Release(t.Cell(4, 3));
  EXPECT_EQ(t.game.MapCells(3, 3).Doodad, 2);
  EXPECT_EQ(t.game.MapCells(4, 3).Doodad, 0);
  EXPECT_EQ(t.editor.History.Steps(), 1u);
}

TEST(MapTools, LineFromTwoTwoToSixThreeIsHighlightedThenPainted) {
  ToolGame t;
  t.Choose(7, MapToolIndex<LineTool>());
  t.Press(t.Cell(2, 2));
  t.Drag(t.Cell(6, 3));
  const std::vector<std::pair<int, int>> line = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 3}};
  int marked = 0;
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x) marked += t.view->state.Marked(x, y);
  EXPECT_EQ(marked, 5);
  for (auto [x, y] : line) {
    EXPECT_TRUE(t.view->state.Marked(x, y));
    // Highlighted: the tile XOR the window's corner colour.
    EXPECT_EQ(t.ViewPixel(x, y), ToolGame::TilePixel(ToolGame::Original(x, y), 8, 8) ^ kWindowCornerColour);
  }
  t.Release(t.Cell(6, 3));
  for (auto [x, y] : line) EXPECT_EQ(t.TileAt(x, y), 7);
  EXPECT_EQ(t.TileAt(6, 2), ToolGame::Original(6, 2));
  EXPECT_FALSE(t.view->state.SelectionActive);
  EXPECT_EQ(t.editor.History.UndoLabel(), "Linie");
  EXPECT_EQ(t.ViewPixel(6, 3), ToolGame::TilePixel(7, 8, 8));
}

TEST(MapTools, LineWithoutAMoveOrWithoutATilePaintsNothing) {
  ToolGame t;
  t.Choose(7, MapToolIndex<LineTool>());
  t.Click(t.Cell(2, 2));
  EXPECT_EQ(t.TileAt(2, 2), ToolGame::Original(2, 2));
  // SelIndex beyond the tileset: a saved map would be unreadable, so nothing is written.
  t.editor.SelIndex = 99;
  t.Press(t.Cell(1, 1));
  t.Drag(t.Cell(4, 1));
  t.Release(t.Cell(4, 1));
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(t.TileAt(x, 1), ToolGame::Original(x, 1));
  EXPECT_EQ(t.editor.History.Steps(), 0u);
}

TEST(MapTools, FloodFillStopsAtCellsTouchingOnlyAtACorner) {
  ToolGame t;
  for (MapCell& c : t.game.MapCells.cells) c.Tile = 2;
  for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {4, 3}}) t.game.MapCells(x, y).Tile = 1;
  t.Choose(7, MapToolIndex<FloodFillTool>());
  EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Bucket);
  t.Click(t.Cell(2, 2));
  for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}}) EXPECT_EQ(t.TileAt(x, y), 7);
  EXPECT_EQ(t.TileAt(4, 3), 1);  // touches (3, 2) only at a corner
  EXPECT_EQ(t.TileAt(1, 1), 2);
  EXPECT_EQ(t.editor.History.UndoLabel(), "Füllen");
  UndoEdit(t.editor);
  EXPECT_EQ(t.TileAt(3, 2), 1);
}

TEST(MapTools, FillAllAsksAndFillsOnlyTheTileLayerOnYes) {
  struct Case {
    bool doodads, yes;
    int questions;
    bool filled;
  };
  for (const Case c : {Case{false, true, 1, true}, Case{false, false, 1, false}, Case{true, true, 0, false}}) {
    ToolGame t;
    if (c.doodads) t.map->doodadsOption->setChecked(true);
    t.editor.SelIndex = 3;
    t.editor.refreshPanels(true);
    t.dialogs.yesNoAnswers = {c.yes};
    t.map->OnToolClicked(MapToolIndex<FillAllTool>());
    EXPECT_EQ(t.dialogs.Count("question"), c.questions);
    if (c.questions) {
      EXPECT_EQ(t.dialogs.calls[0].title, "Die ganze Karte füllen???");
      EXPECT_EQ(t.dialogs.calls[0].icon, Dialogs::Icon::Question);
    }
    EXPECT_EQ(t.TileAt(5, 9) == 3 && t.TileAt(1, 1) == 3, c.filled);
    EXPECT_EQ(t.map->toolGroup->checkedId(), -1);  // springs back
    EXPECT_EQ(t.editor.History.Steps(), c.filled ? 1u : 0u);
  }
}

TEST(MapTools, PipetteTakesTheTileWithoutAStep) {
  ToolGame t;
  t.Choose(0, MapToolIndex<PipetteTool>());
  t.editor.Modified = false;
  t.Click(t.Cell(4, 6));
  EXPECT_EQ(t.editor.SelIndex, ToolGame::Original(4, 6));
  EXPECT_EQ(t.editor.History.Steps(), 0u);
  // In the doodad layer it does nothing.
  t.map->doodadsOption->setChecked(true);
  t.editor.SelIndex = 1;
  t.map->toolButtons[MapToolIndex<PipetteTool>()]->click();
  t.Click(t.Cell(4, 6));
  EXPECT_EQ(t.editor.SelIndex, 1);
}

TEST(MapTools, PositionToolTipNamesTheCellBeyondTheMapToo) {
  ToolGame t;
  t.Hover(t.Cell(3, 5));
  EXPECT_EQ(t.view->toolTip(), "Position: 3 /  5");
  t.Hover(t.Cell(12, 11));
  EXPECT_EQ(t.view->toolTip(), "Position: 12 /  11");
}

TEST(MapTools, TilePositionFollowsThePointerInOneStep) {
  ToolGame t;
  t.editor.EditMode = kTilesetMode;
  t.editor.SelIndex = 2;
  t.Press({20, 5});
  EXPECT_EQ(t.game.Tiles[2].X, 20);
  EXPECT_EQ(t.game.Tiles[2].Y, 5);
  t.Drag({30, 7});
  t.Release({30, 7});
  EXPECT_EQ(t.game.Tiles[2].X, 30);
  EXPECT_EQ(t.game.Tiles[2].Y, 7);
  EXPECT_EQ(t.editor.History.Steps(), 1u);
  t.Click({1, 1});
  EXPECT_EQ(t.editor.History.Steps(), 2u);  // the next drag is a step of its own
  UndoEdit(t.editor);
  UndoEdit(t.editor);
  EXPECT_EQ(t.game.Tiles[2].X, 16);
}

TEST(MapTools, DoodadRectangleFromPressToDragAndLeftOfItsEdge) {
  ToolGame t;
  t.editor.EditMode = kDoodadMode;
  t.editor.SelIndex = 1;
  t.Press({5, 6});
  t.Drag({15, 20});
  EXPECT_EQ(t.game.Doodads[1].X, 5);
  EXPECT_EQ(t.game.Doodads[1].Y, 6);
  EXPECT_EQ(t.game.Doodads[1].Width, 10);
  EXPECT_EQ(t.game.Doodads[1].Height, 14);
  t.Drag({2, 30});  // left of the left edge
  EXPECT_EQ(t.game.Doodads[1].Width, 0);
  EXPECT_EQ(t.game.Doodads[1].Height, 24);
  t.Release({2, 30});
  EXPECT_EQ(t.editor.History.Steps(), 1u);
  // DooMode(1): the mask's corner moves, the picture stays.
  t.doodads->rectangleOptions[1]->click();
  t.Click({30, 31});
  EXPECT_EQ(t.game.Doodads[1].MaskX, 30);
  EXPECT_EQ(t.game.Doodads[1].MaskY, 31);
  EXPECT_EQ(t.game.Doodads[1].X, 5);
}

namespace {
// Event mode on the loaded map, the panel's settings given by the test.
struct EventGame : ToolGame {
  // The settings the event tools paint, written here as the panel writes them.
  EventCell& settings = editor.tools.eventSettings;
  EventGame() {
    editor.EditMode = kEventMode;
    game.EventMapName = "world.evn";
    game.EventMapMapName = "world.map";
    game.EventCells.Reset(10, 10);
    for (EventCell& c : game.EventCells.cells) c.Walkable = true;
    BuildEventMarkerCopy(editor.markerStrip, editor.fittedMarkers, 16, 16);
    RepaintView(editor);
  }
  void Tool(int i) { events->toolButtons[i]->click(); }
};
}  // namespace

TEST(EventTools, PencilPaintsAndRedrawsTheMarkerOfEachCell) {
  EventGame t;
  t.Tool(EventToolIndex<EventPencilTool>());
  t.settings.Walkable = false;  // red
  t.Press(t.Cell(2, 2));
  t.Drag(t.Cell(3, 2));
  t.Release(t.Cell(3, 2));
  EXPECT_FALSE(t.game.EventCells(2, 2).Walkable);
  EXPECT_FALSE(t.game.EventCells(3, 2).Walkable);
  EXPECT_EQ(t.ViewPixel(2, 2, 0, 0), 0xFF0000u);
  EXPECT_EQ(t.ViewPixel(2, 2, 1, 0), ToolGame::TilePixel(ToolGame::Original(2, 2), 1, 0));
  EXPECT_EQ(t.editor.History.Steps(), 1u);

  // Blue over red, then walkable without scripts: the marker goes, the tile comes back.
  t.settings = EventCell{};
  t.settings.Walkable = true;
  t.settings.PushScript = "push.skr";
  t.Click(t.Cell(2, 2));
  EXPECT_EQ(t.ViewPixel(2, 2, 0, 0), 0x0000FFu);
  t.settings.PushScript.clear();
  t.Press(t.Cell(2, 2));
  EXPECT_EQ(t.ViewPixel(2, 2, 0, 0), ToolGame::TilePixel(ToolGame::Original(2, 2), 0, 0));
  t.Release(t.Cell(2, 2));
  EXPECT_EQ(t.editor.History.Steps(), 3u);
}

TEST(EventTools, AFastPencilDragPaintsEveryCellBetweenThePointersCellsInOneStep) {
  for (const auto& drag : kFastDrags) {
    SCOPED_TRACE(testing::PrintToString(drag));
    EventGame t;
    t.Tool(EventToolIndex<EventPencilTool>());
    t.settings.Walkable = false;
    FastDrag(t, drag, [&](int x, int y, bool on) {
      EXPECT_EQ(t.game.EventCells(x, y).Walkable, !on) << x << "," << y;
    });
    for (const EventCell& c : t.game.EventCells.cells) EXPECT_TRUE(c.Walkable);
  }
}

TEST(EventTools, PaintingAGridSmallerThanTheMapFitsItFirstInTheSameStep) {
  EventGame t;
  t.game.EventCells.Reset(3, 3);
  t.settings.Box = true;
  t.Tool(EventToolIndex<EventPencilTool>());
  t.Click(t.Cell(5, 6));
  ASSERT_EQ(t.game.EventCells.W, 10);
  ASSERT_EQ(t.game.EventCells.H, 10);
  EXPECT_TRUE(t.game.EventCells(5, 6).Box);
  EXPECT_EQ(t.editor.History.Steps(), 1u);
  UndoEdit(t.editor);
  EXPECT_EQ(t.game.EventCells.W, 3);

  t.dialogs.yesNoAnswers = {true};
  t.events->OnToolClicked(EventToolIndex<EventFillAllTool>());
  ASSERT_EQ(t.game.EventCells.W, 10);
  EXPECT_TRUE(t.game.EventCells(10, 10).Box);
  EXPECT_EQ(t.dialogs.calls.back().title, "Die ganze Karte füllen???");
}

TEST(EventTools, LineAndFillAllWriteThePanelSettings) {
  EventGame t;
  t.settings.EnterScript = "in.skr";
  t.Tool(EventToolIndex<EventLineTool>());
  t.Press(t.Cell(1, 4));
  t.Drag(t.Cell(3, 4));
  t.Release(t.Cell(3, 4));
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(t.game.EventCells(x, 4).EnterScript, "in.skr");
  EXPECT_EQ(t.game.EventCells(4, 4).EnterScript, "");

  t.dialogs.yesNoAnswers = {false};
  t.events->OnToolClicked(EventToolIndex<EventFillAllTool>());
  EXPECT_EQ(t.game.EventCells(9, 9).EnterScript, "");
  EXPECT_EQ(t.events->toolGroup->checkedId(), -1);
}

TEST(EventTools, PipetteHandsTheCellToThePanel) {
  EventGame t;
  t.game.EventCells(4, 5).UseScript = "use.skr";
  EventCell taken;
  QObject::connect(&t.editor.tools, &ToolState::eventSettingsTaken,
                   [&](const EventCell& c) { taken = c; });
  t.Tool(EventToolIndex<EventPipetteTool>());
  EXPECT_EQ(CurrentToolCursor(t.view), ToolCursor::Pipette);
  t.Click(t.Cell(4, 5));
  EXPECT_EQ(taken.UseScript, "use.skr");
  EXPECT_EQ(t.editor.History.Steps(), 0u);
}

namespace {
StampForm* OpenStamp(ToolGame& t, int sel) {
  t.editor.SelIndex = static_cast<Integer>(sel);
  t.editor.refreshPanels(true);
  t.main->stampEntry->trigger();
  return t.main->stampForm;
}
void Enter(QLineEdit* box, const char* text) {
  box->setText(text);
  emit box->returnPressed();
}
}  // namespace

TEST(Stamp, TheToolStateFollowsTheWindowAndItsMouseGoesToTheStampOnlyWhileShown) {
  ToolGame t;
  EXPECT_FALSE(t.editor.tools.stampShown);
  EXPECT_EQ(t.view->CurrentTool(), nullptr) << "no tool chosen, no stamp window";
  StampForm* f = OpenStamp(t, 5);
  EXPECT_TRUE(t.editor.tools.stampShown);
  EXPECT_EQ(t.view->VisibleStampForm(), f);
  EXPECT_NE(t.view->CurrentTool(), nullptr);
  f->hide();
  EXPECT_FALSE(t.editor.tools.stampShown);
  EXPECT_EQ(t.view->VisibleStampForm(), nullptr);
  EXPECT_EQ(t.view->CurrentTool(), nullptr);
}

TEST(Stamp, WidthAndHeightFillTheStampWithTheFollowingTilesOrFallBack) {
  ToolGame t;
  StampForm* f = OpenStamp(t, 5);
  ASSERT_TRUE(f->isVisible());
  EXPECT_FALSE(t.map->toolButtons[MapToolIndex<PencilTool>()]->isEnabled());
  EXPECT_FALSE(t.map->mapChoice->isEnabled());
  Enter(f->widthBox, "3");
  Enter(f->heightBox, "2");
  ASSERT_EQ(f->StampWidth, 3);
  ASSERT_EQ(f->StampHeight, 2);
  const int expected[2][3] = {{5, 6, 7}, {8, 9, 10}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(f->Stamp(j, i), expected[i - 1][j - 1]);
  EXPECT_EQ(f->previewBox->surface.Pixel(2 * 16 + 1, 16 + 2), ToolGame::TilePixel(10, 1, 2));

  // Only 8 tiles: the stamp falls back to the selected tile alone.
  t.game.Tiles.Resize(8);
  Enter(f->widthBox, "3");
  EXPECT_EQ(f->StampWidth, 1);
  EXPECT_EQ(f->StampHeight, 1);
  EXPECT_EQ(f->Stamp(1, 1), 5);
  EXPECT_EQ(f->widthBox->text(), "3");  // the boxes keep what was typed
  // A size of 0 beeps and counts as 1.
  Enter(f->heightBox, "0");
  EXPECT_EQ(t.dialogs.Count("beep"), 1);
  EXPECT_EQ(f->StampHeight, 1);
}

// The stamp's boxes take their value on Enter; what they make of a refused or too large entry
// is noted in Mainedit's status bar.
TEST(Stamp, SizeEntriesSayWhatTheyMadeOfTheText) {
  struct Case {
    const char* typed;
    int width;
    const char* note;  // part of the note, "" for none
  };
  const Case cases[] = {
      {"3", 3, ""},
      {"-40", 1, "„-40“ ist kein Wert ab 1"},
      {"abc", 1, "„abc“ ist kein Wert ab 1"},
      {"9999", 1, "auf 512 Tiles begrenzt"},  // then too few tiles: the selected one alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ToolGame t;
    StampForm* f = OpenStamp(t, 1);
    Enter(f->widthBox, c.typed);
    EXPECT_EQ(f->StampWidth, c.width);
    const QString note = t.main->findChild<QStatusBar*>("StatusBar")->currentMessage();
    if (*c.note) EXPECT_TRUE(note.contains(QString::fromUtf8(c.note))) << note.toStdString();
    else EXPECT_EQ(note, "");
  }
}

TEST(Stamp, PlacedNearTheEdgeIsCutOffAndUndoneInOneStep) {
  ToolGame t;
  StampForm* f = OpenStamp(t, 5);
  Enter(f->widthBox, "3");
  Enter(f->heightBox, "2");
  f->toolButtons[0]->click();
  EXPECT_EQ(t.main->mapPanel->toolGroup->checkedId(), -1);
  // The frame follows the bare pointer.
  t.Hover(t.Cell(2, 2));
  EXPECT_EQ(t.ViewPixel(4, 3), ~ToolGame::TilePixel(ToolGame::Original(4, 3), 8, 8) & 0xFFFFFF);
  EXPECT_EQ(t.ViewPixel(5, 3), ToolGame::TilePixel(ToolGame::Original(5, 3), 8, 8));
  t.Click(t.Cell(9, 9));
  EXPECT_EQ(t.TileAt(9, 9), 5);
  EXPECT_EQ(t.TileAt(10, 9), 6);
  EXPECT_EQ(t.TileAt(9, 10), 8);
  EXPECT_EQ(t.TileAt(10, 10), 9);
  EXPECT_EQ(t.TileAt(8, 9), ToolGame::Original(8, 9));
  EXPECT_EQ(t.editor.History.UndoLabel(), "Stempel");
  UndoEdit(t.editor);
  EXPECT_EQ(t.TileAt(10, 10), ToolGame::Original(10, 10));

  f->OnOkClicked();
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(t.map->mapChoice->isEnabled());
}

TEST(Stamp, PipetteCapturesAFrameDraggedRightAndDownOnly) {
  ToolGame t;
  StampForm* f = OpenStamp(t, 5);
  f->toolButtons[1]->click();
  t.Press(t.Cell(3, 3));
  t.Drag(t.Cell(4, 5));
  t.Release(t.Cell(4, 5));
  ASSERT_EQ(f->StampWidth, 2);
  ASSERT_EQ(f->StampHeight, 3);
  EXPECT_EQ(f->Stamp(2, 3), ToolGame::Original(4, 5));
  EXPECT_FALSE(f->toolButtons[1]->isChecked());
  EXPECT_EQ(t.editor.History.Steps(), 0u);

  // Up and to the left: one cell.
  f->toolButtons[1]->click();
  t.Press(t.Cell(6, 6));
  t.Drag(t.Cell(2, 2));
  t.Release(t.Cell(2, 2));
  EXPECT_EQ(f->StampWidth, 1);
  EXPECT_EQ(f->StampHeight, 1);
  EXPECT_EQ(f->Stamp(1, 1), ToolGame::Original(6, 6));
  // A new width refills the stamp with the tiles after the selected one.
  Enter(f->widthBox, "2");
  EXPECT_EQ(f->Stamp(1, 1), 5);
  EXPECT_EQ(f->Stamp(2, 1), 6);
}

TEST(Stamp, OkInTilesetModeCutsTheAreaIntoTiles) {
  ToolGame t;
  t.dir.Write("cut.tle", TilesetBytes("tiles.bmp", 16, 16,
                                      {{0, 0, 1}, {16, 0, 2}, {0, 16, 3}, {32, 0, 4}, {16, 16, 5}, {0, 0, 6}}));
  ASSERT_TRUE(LoadTileset(t.game, "cut.tle"));
  t.editor.EditMode = kTilesetMode;
  StampForm* f = OpenStamp(t, 4);
  ASSERT_TRUE(f->isVisible());
  EXPECT_FALSE(f->toolButtons[0]->isVisible());
  Enter(f->widthBox, "2");
  Enter(f->heightBox, "2");
  f->OnOkClicked();
  ASSERT_EQ(t.game.TileCount(), 9);
  const Tile added[3] = {{48, 0, 5}, {32, 16, 6}, {48, 16, 7}};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.game.Tiles[5 + i], added[i]) << i;
  EXPECT_EQ(t.game.Tiles[8], (Tile{16, 16, 8}));  // the former tile 5
  EXPECT_EQ(t.editor.SelIndex, 7);
  EXPECT_EQ(t.editor.History.Steps(), 1u);
  EXPECT_FALSE(f->isVisible());

  // Width and height 1: nothing is added.
  f = OpenStamp(t, 2);
  f->OnOkClicked();
  EXPECT_EQ(t.game.TileCount(), 9);
}

TEST(Stamp, OpeningWithoutATileAndTheHelpBoxes) {
  ToolGame t;
  StampForm* f = OpenStamp(t, 0);
  EXPECT_FALSE(f->isVisible());
  ASSERT_EQ(t.dialogs.Count("message"), 1);
  EXPECT_EQ(t.dialogs.calls[0].text, "Bitte wählen sie zunächst ein Tile aus");
  t.dialogs.Clear();
  f->OnHelpClicked();
  ASSERT_EQ(t.dialogs.Count("message"), 2);
  EXPECT_EQ(t.dialogs.calls[0].title, "Hilfe 1/2");
  EXPECT_EQ(t.dialogs.calls[1].title, "Hilfe 2/2");
  EXPECT_TRUE(t.dialogs.calls[0].text.startsWith("Stempelfunktion:\r\n\r\nDie Stempelfunktion"));
  EXPECT_TRUE(t.dialogs.calls[1].text.endsWith("plazieren.\r\n"));
  EXPECT_EQ(t.dialogs.calls[1].icon, Dialogs::Icon::Information);
}

TEST(MapViewWheel, ScrollsBySmallStepsAndZoomsWithCtrl) {
  ToolGame t;
  const auto wheel = [&](int dy, Qt::KeyboardModifiers mods) {
    QWheelEvent ev(QPointF(20, 20), QPointF(t.view->mapToGlobal(QPoint(20, 20))), QPoint(),
                   QPoint(0, dy), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(t.view, &ev);
  };
  t.main->zoomEntries[4]->trigger();  // 3x: the map no longer fits into the view
  wheel(-120, {});
  EXPECT_EQ(t.vscroll->value(), 1);
  wheel(-240, Qt::ShiftModifier);
  EXPECT_EQ(t.hscroll->value(), 2);
  wheel(120, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(t.editor.Zoom, 5.0f);
  EXPECT_TRUE(t.main->zoomEntries[5]->isChecked());
  EXPECT_FALSE(t.main->zoomEntries[4]->isChecked());
  wheel(-360, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(t.editor.Zoom, 1.0f);
  wheel(-360, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(t.editor.Zoom, 0.25f);
}

TEST(EventTools, ThePencilPaintsWhatTheRealPanelShowsAndThePipetteFillsItBack) {
  EventGame t;
  t.game.Scripts.Add(ScriptFile{"BEGIN\r\nEND\r\n", "tor.skr"});
  t.game.Scripts.Add(ScriptFile{"BEGIN\r\nEND\r\n", "falle.skr"});
  t.editor.refreshPanels(false);  // fills the script lists: "Nichts", tor.skr, falle.skr
  t.events->enterScriptChoice->setCurrentIndex(t.events->enterScriptChoice->findText("falle.skr"));
  t.events->walkableCheck->setChecked(false);
  t.Tool(EventToolIndex<EventPencilTool>());
  t.Click(t.Cell(6, 7));
  EXPECT_EQ(t.game.EventCells(6, 7).EnterScript, "falle.skr");
  EXPECT_FALSE(t.game.EventCells(6, 7).Walkable);
  EXPECT_EQ(t.game.EventCells(6, 7).UseScript, "");  // "Nichts" paints no script

  t.events->enterScriptChoice->setCurrentIndex(0);
  t.events->walkableCheck->setChecked(true);
  t.Tool(EventToolIndex<EventPipetteTool>());
  t.Click(t.Cell(6, 7));
  EXPECT_EQ(t.events->enterScriptChoice->currentText(), "falle.skr");
  EXPECT_FALSE(t.events->walkableCheck->isChecked());
}

TEST(MapTools, AnUndoDuringADragTakesBackTheDragSoFarAndNotTheStepBeneath) {
  ToolGame t;
  t.Choose(5, MapToolIndex<PencilTool>());
  t.Click(t.Cell(1, 1));  // the step beneath
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  t.Press(t.Cell(1, 2));
  t.Drag(t.Cell(2, 2));
  ASSERT_TRUE(UndoEdit(t.editor));  // Ctrl+Z with the button still held
  EXPECT_EQ(t.TileAt(1, 2), ToolGame::Original(1, 2));
  EXPECT_EQ(t.TileAt(2, 2), ToolGame::Original(2, 2));
  EXPECT_EQ(t.TileAt(1, 1), 5);
  t.Drag(t.Cell(3, 2));  // the drag goes on as a step of its own
  t.Release(t.Cell(3, 2));
  EXPECT_EQ(t.TileAt(3, 2), 5);
  EXPECT_EQ(t.TileAt(2, 2), ToolGame::Original(2, 2));
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.TileAt(3, 2), ToolGame::Original(3, 2));
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_EQ(t.TileAt(1, 1), ToolGame::Original(1, 1));
}

TEST(MapTools, AStrokeAcrossLoadingAnotherMapIsNoStepOfTheNewMap) {
  // The map list answers the arrow keys while the button is held on the view: the stroke so far
  // belongs to the map that was left, and its cell numbers must never be replayed into the new
  // one; the rest of the drag is a stroke of the new map.
  for (const char* other : {"twin.map", "small.map"}) {
    SCOPED_TRACE(other);
    ToolGame t;
    const int side = std::string(other) == "twin.map" ? 10 : 2;
    t.dir.Write(other, MapBytes("grass.tle", "trees.doo", side, side,
                                std::vector<int>(static_cast<size_t>(side * side), 3)));
    Add(t.game.MapList, {other});
    t.editor.refreshPanels(false);
    t.Choose(5, MapToolIndex<PencilTool>());
    t.Press(t.Cell(1, 1));
    t.Drag(t.Cell(2, 1));
    const int at = t.map->mapChoice->findText(other);
    ASSERT_GE(at, 0);
    t.map->mapChoice->setCurrentIndex(at);
    emit t.map->mapChoice->activated(at);
    ASSERT_EQ(t.game.MapName, other);
    t.Choose(5, MapToolIndex<PencilTool>());  // loading chose no tile nor tool; with them the drag paints on
    t.Drag(t.Cell(2, 2));
    t.Release(t.Cell(2, 2));
    EXPECT_EQ(t.TileAt(2, 2), 5);
    EXPECT_EQ(t.TileAt(2, 1), 3);
    ASSERT_EQ(t.editor.History.Steps(), 1u);
    EXPECT_TRUE(UndoEdit(t.editor));
    EXPECT_FALSE(UndoEdit(t.editor));
    for (int y = 1; y <= side; ++y)
      for (int x = 1; x <= side; ++x) EXPECT_EQ(t.TileAt(x, y), 3) << x << "," << y;
  }
}

TEST(EventTools, AStrokeAcrossLoadingAnotherEventMapIsNoStepOfTheNewOne) {
  EventGame t;
  t.Tool(EventToolIndex<EventPencilTool>());
  t.settings.Walkable = false;
  t.Press(t.Cell(2, 2));
  // Another event map is loaded under the held button, as its list does on an arrow key.
  t.editor.History.Clear();
  t.game.EventMapName = "other.evn";
  t.game.EventCells.Reset(10, 10);
  for (EventCell& c : t.game.EventCells.cells) c.Box = true;
  t.Drag(t.Cell(3, 2));
  t.Release(t.Cell(3, 2));
  EXPECT_FALSE(t.game.EventCells(3, 2).Box);  // the drag went on in the new event map
  ASSERT_EQ(t.editor.History.Steps(), 1u);
  ASSERT_TRUE(UndoEdit(t.editor));
  EXPECT_FALSE(UndoEdit(t.editor));
  EventCell boxed;
  boxed.Box = true;
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(t.game.EventCells(x, y), boxed) << x << "," << y;
}
