// The map view's scroll ranges end where the content's last column and row reach the view's
// edge, in every mode and zoom; Ctrl+wheel zooms about the pointer.
#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "session/EditorState.h"
#include "mapeditor/ScrollFit.h"
#include "render/DrawMap.h"
#include "session/RepaintTurn.h"
#include "support/PanelHarness.h"

using namespace fixture;

namespace {

TEST(ScrollEnd, CountsWhatDoesNotFitIntoTheView) {
  struct Case {
    int extent;
    double unit;
    int view, end;
  };
  const Case cases[] = {
      {10, 16, 200, 0},   // fits: no scrolling at all
      {40, 16, 200, 28},  // 12 whole cells fit, the 13th would be cut
      {40, 16, 208, 27},  {40, 48, 200, 36}, {40, 4, 200, 0},  {64, 1, 50, 14},
      {64, 2.5, 50, 44},  {0, 16, 200, 0},   {40, 0, 200, 0},  {40, 16, 0, 40},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollEnd(c.extent, c.unit, c.view), c.end)
        << c.extent << " units of " << c.unit << " in " << c.view;
}

// A map of w x h cells of 16 x 16 pixels on a 64 x 32 tileset bitmap, in a view of 200 x 120.
struct ScrollGame : PanelHarness {
  ScrollGame(int w, int h, int mode = kMapMode) {
    WriteBitmap("tiles.bmp", 64, 32);
    dir.Write("set.tle", TilesetBytes("tiles.bmp", 16, 16, {{0, 0, 1}, {16, 0, 2}}));
    std::vector<int> cells(static_cast<size_t>(w) * h, 1);
    dir.Write("world.map", MapBytes("set.tle", "", w, h, cells));
    Add(game.MapList, {"world.map"});
    Add(game.TilesetList, {"set.tle"});
    Show();
    LoadFirst(mode);
    view->resize(200, 120);
    RepaintView(editor);
  }
  void Wheel(QPointF at, int dy, Qt::KeyboardModifiers mods = {}) {
    QWheelEvent ev(at, QPointF(view->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, dy),
                   Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &ev);
  }
  void Zoom(int entry) { main->zoomEntries[entry]->trigger(); }
  // The map cell under a point of the view.
  std::pair<int, int> CellAt(QPointF at) const {
    int c = 0, r = 0;
    MapCellAt(game, editor.Zoom, hscroll->value(), vscroll->value(), at.x(), at.y(), c, r);
    return {c, r};
  }
};

TEST(ScrollFit, AMapThatFitsDoesNotScroll) {
  ScrollGame t(10, 6);
  for (int i = 0; i < 3; ++i) t.Wheel({50, 50}, -120);
  for (int i = 0; i < 3; ++i) t.Wheel({50, 50}, -120, Qt::ShiftModifier);
  EXPECT_EQ(t.vscroll->value(), 0);
  EXPECT_EQ(t.hscroll->value(), 0);
  // Tile 1 comes from the bitmap's corner, whose pixels are coloured by their position.
  EXPECT_EQ(t.view->surface.Pixel(5, 5), Colour(0x050540)) << "the top row stays in view";
}

TEST(ScrollFit, ScrollingToTheEndShowsTheLastColumnAndRowAtTheEdge) {
  struct Case {
    int w, h, zoomEntry;
  };
  // 1x, 2x, 0,5x and 3x on maps larger than the view.
  for (const Case& c : {Case{40, 30, 2}, Case{40, 30, 3}, Case{60, 40, 1}, Case{13, 9, 4}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " zoom " << c.zoomEntry);
    ScrollGame t(c.w, c.h);
    t.Zoom(c.zoomEntry);
    for (int i = 0; i < 200; ++i) t.Wheel({50, 50}, -120);
    for (int i = 0; i < 200; ++i) t.Wheel({50, 50}, -120, Qt::ShiftModifier);
    const ViewRect last = MapCellRect(t.game, t.editor.Zoom, t.hscroll->value(), t.vscroll->value(), c.w, c.h);
    EXPECT_LE(last.x + last.w, t.view->width()) << "the last column is whole";
    EXPECT_GT(last.x + 2 * last.w, t.view->width()) << "no whole column of black beside it";
    EXPECT_LE(last.y + last.h, t.view->height());
    EXPECT_GT(last.y + 2 * last.h, t.view->height());
  }
}

TEST(ScrollFit, TheRangesFollowTheZoomAndTheViewSize) {
  ScrollGame t(40, 30);
  EXPECT_EQ(t.hscroll->maximum(), 40 - 200 / 16);
  EXPECT_EQ(t.vscroll->maximum(), 30 - 120 / 16);
  t.vscroll->setValue(t.vscroll->maximum());
  t.Zoom(1);  // 0,5x: 25 columns and 15 rows fit
  EXPECT_EQ(t.hscroll->maximum(), 15);
  EXPECT_EQ(t.vscroll->maximum(), 15);
  EXPECT_EQ(t.vscroll->value(), 15) << "an offset beyond the new end is brought back";
  t.view->resize(320, 240);
  RepaintView(t.editor);
  EXPECT_EQ(t.hscroll->maximum(), 0);
}

TEST(ScrollFit, TheBitmapOfTilesetModeEndsAtTheViewsEdgeToo) {
  ScrollGame t(4, 4, kTilesetMode);
  EXPECT_EQ(t.hscroll->maximum(), 0) << "64 pixels fit into 200";
  t.Zoom(5);  // 5x: 40 of 64 pixels across, 24 of 32 down
  EXPECT_EQ(t.hscroll->maximum(), 24);
  EXPECT_EQ(t.vscroll->maximum(), 8);
}

TEST(ScrollFit, CtrlWheelKeepsTheCellUnderThePointer) {
  const QPointF points[] = {{10, 10}, {150, 90}, {199, 119}, {77, 33}};
  for (QPointF at : points) {
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
    ScrollGame t(200, 200);
    t.hscroll->setValue(50);
    t.vscroll->setValue(60);
    const auto cell = t.CellAt(at);
    for (int notches : {1, 1, 2, -3, -1, 2}) {
      t.Wheel(at, 120 * notches, Qt::ControlModifier);
      EXPECT_EQ(t.CellAt(at), cell) << "after " << notches << " at zoom " << t.editor.Zoom;
    }
  }
}

TEST(ScrollFit, CtrlWheelInTheTilesetKeepsThePixelUnderThePointer) {
  ScrollGame t(4, 4, kTilesetMode);
  t.Zoom(5);
  t.hscroll->setValue(10);
  const QPointF at(100, 50);
  const double x = std::floor(at.x() / t.editor.Zoom) + t.hscroll->value();
  t.Wheel(at, 120, Qt::ControlModifier);  // 10x
  ASSERT_FLOAT_EQ(t.editor.Zoom, 10.0f);
  EXPECT_EQ(std::floor(at.x() / t.editor.Zoom) + t.hscroll->value(), x);
}

}  // namespace
