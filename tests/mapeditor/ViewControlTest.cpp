// Mainedit's layout, the splitter, scrolling, zoom and the animation switch and clock.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "gamedata/Animation.h"
#include "render/DrawMap.h"
#include "session/RepaintTurn.h"
#include "render/EventMarkers.h"
#include "mapeditor/Layout.h"
#include "mapeditor/MapView.h"
#include "mapeditor/ViewControl.h"
#include "script/Game.h"
// GCC sees an optional<QString> of the fake's input queue as maybe uninitialized once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "support/FakeDialogs.h"
#pragma GCC diagnostic pop
#include "session/Editor.h"

namespace {

constexpr Colour kRed = 0xC00000, kGreen = 0x00A000, kBlue = 0x2040F0;

// A stand-in for Mainedit with the controls the layout and handlers work on.
struct Window {
  // The order of these members matters: the editor is built on the game and the dialogs, and the
  // view on the editor. Destruction runs backwards, so the widgets go before the editor they use.
  Game game;
  FakeDialogs dialogs;
  Editor e{game, dialogs};
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QMenu* menu = nullptr;
  ViewWidgets w;

  // The parent owns the new widget, so nothing here is deleted by hand. The object name is what
  // findChild and the layout tests go by.
  template <typename T>
  T* On(QWidget* parent, const char* name, QRect geometry) {
    auto* c = new T(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    return c;
  }

  Window() {
    window->setObjectName("Mainedit");
    w.window = window.get();
    // No separate client widget exists here, so client coordinates are window coordinates.
    w.client = window.get();
    w.view = new MapView(e, window.get());
    w.hScroll = new QScrollBar(Qt::Horizontal, window.get());
    w.hScroll->setObjectName("HScroll1");
    // The thickness of 17 enters the layout: at 400 x 300 the bars end up at y = 300 - 17 = 283
    // and x = 400 - 17 = 383.
    w.hScroll->resize(100, 17);
    w.vScroll = new QScrollBar(Qt::Vertical, window.get());
    w.vScroll->setObjectName("VScroll1");
    w.vScroll->resize(17, 100);
    for (QScrollBar* s : {w.hScroll, w.vScroll}) {
      // With an empty range a scroll bar stays at 0 whatever value it is given; LoadMap opens the
      // range.
      s->setRange(0, 0);
      s->setSingleStep(1);
      s->setPageStep(5);
    }
    w.splitter = On<QWidget>(window.get(), "Resizer", {150, 0, 7, 100});
    w.dragBar = On<QWidget>(window.get(), "SizeBalk", {150, 0, 6, 100});
    w.dragBar->hide();
    for (int i = 0; i < 4; ++i) {
      w.panels[static_cast<size_t>(i)] = new QWidget(window.get());
      w.panels[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Panel(%1)").arg(i));
    }
    QWidget* p0 = w.panels[0];
    QWidget* p1 = w.panels[1];
    QWidget* p2 = w.panels[2];
    QWidget* p3 = w.panels[3];
    // The widths given here are only starting values. ResizeMe stretches the boxes to the panel's
    // edge, or to the button beside them, and moves the buttons.
    On<QComboBox>(p0, "Combo4", {8, 10, 50, 20});
    On<QPushButton>(p0, "Command3", {60, 10, 40, 20});
    On<QComboBox>(p0, "Combo1", {50, 40, 30, 20});
    On<QComboBox>(p0, "Combo5", {50, 70, 30, 20});
    On<QLineEdit>(p0, "Text1", {70, 100, 30, 20});
    On<QLineEdit>(p0, "Text2", {70, 130, 30, 20});
    On<QComboBox>(p1, "Combo3", {8, 10, 50, 20});
    On<QPushButton>(p1, "Command2", {60, 10, 40, 20});
    On<QComboBox>(p1, "Combo2", {60, 40, 30, 20});
    On<QComboBox>(p2, "Combo6", {8, 10, 50, 20});
    On<QPushButton>(p2, "Command5", {60, 10, 40, 20});
    On<QComboBox>(p2, "Combo7", {60, 40, 30, 20});
    On<QComboBox>(p3, "Combo9", {8, 10, 50, 20});
    On<QPushButton>(p3, "Command8", {60, 10, 40, 20});
    // Combo10 sits in a frame of its own on the panel: the panel's edge still counts.
    QWidget* frame = On<QWidget>(p3, "Frame1", {20, 30, 120, 100});
    On<QComboBox>(frame, "Combo10", {40, 10, 30, 20});
    On<QComboBox>(p3, "Combo8", {60, 70, 30, 20});
    On<QComboBox>(p3, "Combo12", {60, 100, 30, 20});
    On<QComboBox>(p3, "Combo13", {60, 130, 30, 20});
    On<QComboBox>(p3, "Combo11", {60, 160, 30, 20});

    menu = new QMenu(window.get());
    w.animationEntry = menu->addAction("Animation");
    w.animationEntry->setObjectName("AniMnu");
    w.animationEntry->setCheckable(true);
    w.animationEntry->setChecked(true);
    for (int i = 0; i < 7; ++i) {
      QAction* a = menu->addAction(kZoomCaptions[i]);
      a->setObjectName(QStringLiteral("zoomnu(%1)").arg(i));
      a->setCheckable(true);
      // Entry 2 is 1x, the zoom a session starts with.
      a->setChecked(i == 2);
      w.zoomEntries[static_cast<size_t>(i)] = a;
    }
    w.animationClock = new QTimer(window.get());
    w.animationClock->setObjectName("Timer1");
    w.animationClock->setInterval(500);
  }

  // Searches the whole tree, so it also finds Combo10 inside its frame; it returns null for an
  // unknown name.
  QWidget* C(const char* name) const { return window->findChild<QWidget*>(name); }

  // A 10 x 10 map of 4 x 4 tiles: tile 1 red (animated to 2), tile 2 green, tile 3 blue.
  void LoadMap() {
    game.TilesetName = "t.tle";
    game.TileWidth = 4;
    game.TileHeight = 4;
    game.Tiles.Clear();
    // The third value is the tile shown next in the animation. Tiles 2 and 3 name themselves and
    // so stand still.
    game.Tiles.Add({0, 0, 2});
    game.Tiles.Add({4, 0, 2});
    game.Tiles.Add({8, 0, 3});
    // Has to follow the tiles, because it sets the current frames in TileFrames back to them.
    RestartAnimation(game);
    e.tilesetPicture = SolidSurface(12, 4, kRed);
    e.tilesetPicture.Fill(4, 0, 4, 4, kGreen);
    e.tilesetPicture.Fill(8, 0, 4, 4, kBlue);
    game.MapName = "m.map";
    game.MapWidth = 10;
    game.MapHeight = 10;
    game.MapCells.Reset(10, 10);
    for (auto& c : game.MapCells.cells) c.Tile = 1;
    // The single blue cell in a red row shows by its pixel position how far the view has scrolled.
    game.MapCells(3, 1).Tile = 3;
    // Set by hand to the map's full size, although 40 pixels would fit into the view, so that
    // tests can scroll up to the point where no cell is left.
    w.hScroll->setMaximum(10);
    w.vScroll->setMaximum(10);
  }
  Colour ViewPixel(int x, int y) const { return w.view->surface.Pixel(x, y); }
};

TEST(ResizeMe, LaysOutSplitterScrollBarsViewAndPanelsOnTheClientArea) {
  Window m;
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  EXPECT_EQ(m.w.splitter->geometry(), QRect(150, 0, 7, 300));
  EXPECT_EQ(m.w.dragBar->geometry(), QRect(150, 0, 6, 300));
  // The view starts at the splitter's right edge; the scroll bars end on the client's edges.
  EXPECT_EQ(m.w.hScroll->geometry(), QRect(157, 283, 227, 17));
  EXPECT_EQ(m.w.vScroll->geometry(), QRect(383, 0, 17, 284));
  EXPECT_EQ(m.w.view->geometry(), QRect(157, 0, 226, 283));
  for (QWidget* p : m.w.panels) EXPECT_EQ(p->geometry(), QRect(0, 0, 150, 300));
  EXPECT_EQ(m.w.panels[2]->palette().color(m.w.panels[2]->backgroundRole()),
            QApplication::palette().color(QPalette::Button));
  // The view's picture has the view's size.
  EXPECT_EQ(m.w.view->surface.Width(), 226);
  EXPECT_EQ(m.w.view->surface.Height(), 283);
}

TEST(ResizeMe, PanelControlsFollowThePanelWidth) {
  Window m;
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  struct Expect {
    const char* name;
    int x, width;
  };
  // With a panel 150 wide, a button 40 wide moves to 110, and the box starting at 8 beside it gets
  // 110 - 8 = 102. A box without a button reaches the edge: 150 - 60 = 90. Combo10 counts its
  // frame's offset too: 150 - 20 - 40 = 90.
  const Expect table[] = {
      {"Command8", 110, 40}, {"Combo9", 8, 102},   {"Combo4", 8, 102},  {"Combo3", 8, 102},
      {"Combo6", 8, 102},    {"Command3", 110, 40}, {"Command2", 110, 40}, {"Command5", 110, 40},
      {"Combo10", 40, 90},   {"Combo8", 60, 90},    {"Combo12", 60, 90}, {"Combo13", 60, 90},
      {"Combo11", 60, 90},   {"Combo7", 60, 90},    {"Combo2", 60, 90},  {"Combo1", 50, 100},
      {"Combo5", 50, 100},   {"Text1", 70, 80},     {"Text2", 70, 80},
  };
  for (const Expect& x : table) {
    QWidget* c = m.C(x.name);
    // Stops the test at a missing control before the null pointer is used.
    ASSERT_NE(c, nullptr) << x.name;
    EXPECT_EQ(c->x(), x.x) << x.name;
    EXPECT_EQ(c->width(), x.width) << x.name;
  }
  // Widening the panel moves them along.
  m.w.splitter->move(200, 0);
  // Moving the splitter alone changes no panel; the layout has to run again to take its new
  // position as the panel width.
  ResizeMe(m.e, m.w);
  EXPECT_EQ(m.C("Command8")->x(), 160);
  EXPECT_EQ(m.C("Combo9")->width(), 152);
  EXPECT_EQ(m.C("Text2")->width(), 130);
}

TEST(ResizeMe, TooNarrowForTheViewNarrowsTheWindowToThePanel) {
  Window m;
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  // 157 + 17 - 1 + 2: the view would be 2 pixels wide.
  m.window->resize(175, 300);
  ResizeMe(m.e, m.w);
  EXPECT_EQ(m.window->width(), 157 + 8);
  EXPECT_EQ(m.w.hScroll->width(), 227) << "the scroll bar keeps its width";
  // A client too low for the scroll bar keeps VScroll1's height; the rest still runs.
  m.window->resize(400, 18);
  ResizeMe(m.e, m.w);
  // The height would come to 18 - 17 + 1 = 2, so the bar keeps the 284 of the first layout.
  EXPECT_EQ(m.w.vScroll->height(), 284);
  EXPECT_EQ(m.w.panels[0]->height(), 18);
}

TEST(Splitter, BarFollowsThePointerWithinLimitsAndReleaseMovesTheSplitter) {
  Window m;
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  OnSplitterPressed(m.w, Qt::RightButton, 3);
  // isHidden reads the widget's own flag. isVisible would be false throughout, as the window is
  // never shown in this test.
  EXPECT_TRUE(m.w.dragBar->isHidden()) << "only the left button drags";
  OnSplitterPressed(m.w, Qt::LeftButton, 3);
  EXPECT_FALSE(m.w.dragBar->isHidden());
  // Pointer positions are relative to the splitter, which stands at 150 during the whole drag: 150
  // + 3 = 153.
  EXPECT_EQ(m.w.dragBar->x(), 153);
  OnSplitterDragged(m.w, Qt::LeftButton, 1000);
  EXPECT_EQ(m.w.dragBar->x(), 383 - 16) << "stops 16 pixels short of the vertical scroll bar";
  OnSplitterDragged(m.w, Qt::LeftButton, -1000);
  EXPECT_EQ(m.w.dragBar->x(), 16) << "stops 16 pixels from the left edge";
  OnSplitterDragged(m.w, Qt::NoButton, 0);
  EXPECT_EQ(m.w.dragBar->x(), 16) << "a move without the button does nothing";
  EXPECT_EQ(m.w.splitter->x(), 150) << "the splitter stays until the release";
  OnSplitterReleased(m.e, m.w, Qt::LeftButton, -50);
  EXPECT_TRUE(m.w.dragBar->isHidden());
  // The release places the splitter at 150 - 50 = 100 and lays the window out again, so panel,
  // view and scroll bar follow at once.
  EXPECT_EQ(m.w.splitter->x(), 100);
  EXPECT_EQ(m.w.panels[0]->width(), 100);
  EXPECT_EQ(m.w.view->x(), 107);
  EXPECT_EQ(m.w.hScroll->geometry(), QRect(107, 283, 277, 17));
}

TEST(Splitter, RealMouseDragThroughTheConnectedResizer) {
  Window m;
  ConnectViewControls(m.e, m.w);
  m.window->resize(400, 300);
  // isVisible is true only for children of a shown window, so this test has to show it.
  m.window->show();
  ResizeMe(m.e, m.w);
  QTest::mousePress(m.w.splitter, Qt::LeftButton, {}, QPoint(3, 50));
  EXPECT_TRUE(m.w.dragBar->isVisible());
  EXPECT_EQ(m.w.dragBar->x(), 153);
  QTest::mouseRelease(m.w.splitter, Qt::LeftButton, {}, QPoint(40, 50));
  EXPECT_FALSE(m.w.dragBar->isVisible());
  // The release position counts in full, 150 + 40 = 190; the 3 pixels at which the splitter was
  // gripped are not taken off.
  EXPECT_EQ(m.w.splitter->x(), 190);
  EXPECT_EQ(m.w.panels[3]->width(), 190);
}

TEST(ViewControl, ScrollBarsMoveTheViewByCells) {
  Window m;
  ConnectViewControls(m.e, m.w);
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  m.LoadMap();
  RepaintView(m.e);
  EXPECT_EQ(m.ViewPixel(8, 0), kBlue);
  // Column 2 is now the first one, so the blue cell in column 3 moves from pixel 8 to pixel 4.
  m.w.hScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(m.w.hScroll->value(), 1);
  EXPECT_EQ(m.ViewPixel(4, 0), kBlue) << "one click on the arrow: one cell";
  m.w.vScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(m.w.vScroll->value(), 5);
  // With offsets 1 and 5 the top left cell is (2, 6).
  m.game.MapCells(2, 6).Tile = 2;
  // The value is already 1, so Qt sends no change signal, and the edited cell appears only through
  // the repaint below.
  m.w.hScroll->setValue(1);
  RepaintView(m.e);
  EXPECT_EQ(m.ViewPixel(0, 0), kGreen) << "a click in the bar: five cells";
  // At the largest value the view is black.
  m.w.hScroll->setValue(10);
  // Offset 10 would start at column 11 of a map with 10 columns.
  EXPECT_EQ(m.ViewPixel(0, 0), 0u);
}

TEST(ViewControl, ZoomMenuTicksTheEntrySetsZoomAndKeepsTheTopLeftCell) {
  Window m;
  ConnectViewControls(m.e, m.w);
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  m.LoadMap();
  // Offset 2 puts the blue cell (3, 1) in the top left corner, where pixel (0, 0) must find it at
  // every zoom.
  m.w.hScroll->setValue(2);
  for (int i = 0; i < 7; ++i) {
    m.w.zoomEntries[static_cast<size_t>(i)]->trigger();
    EXPECT_EQ(m.e.Zoom, kZoomFactors[i]) << i;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(m.w.zoomEntries[static_cast<size_t>(k)]->isChecked(), k == i) << i << k;
    EXPECT_EQ(m.w.hScroll->value(), 2);
    EXPECT_EQ(m.ViewPixel(0, 0), kBlue) << "cell (3, 1) stays top-left at zoom " << kZoomFactors[i];
  }
  // Clicking the ticked entry again keeps it ticked.
  m.w.zoomEntries[6]->trigger();
  // Qt flips a checkable entry on each click, so the handler has to tick the entry again itself.
  EXPECT_TRUE(m.w.zoomEntries[6]->isChecked());
  m.w.zoomEntries[3]->trigger();
  // At 2x a cell is 4 * 2 = 8 pixels wide: pixel 7 is the last of the blue cell, pixel 8 the first
  // of its red neighbour.
  EXPECT_EQ(m.ViewPixel(7, 7), kBlue);
  EXPECT_EQ(m.ViewPixel(8, 0), kRed);
  EXPECT_EQ(m.w.zoomEntries.size(), 7u);
  EXPECT_STREQ(kZoomCaptions[0], "0,25x");
}

TEST(ViewControl, ClockAdvancesTheAnimationOnlyInMapAndEventMode) {
  Window m;
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  m.LoadMap();
  RepaintView(m.e);
  ASSERT_EQ(m.ViewPixel(0, 0), kRed);
  // The Qt::Window flag makes it a window of its own, which can be visible while its parent is not
  // shown.
  auto* stamp = new QWidget(m.window.get(), Qt::Window);
  m.w.stampForm = stamp;
  struct Case {
    int mode;
    bool ticked, stampShown, steps;
  };
  // Columns are the mode, the menu tick, a visible stamp window and whether a step is expected.
  // Only modes 0 and 3 step, and only with the tick set and no stamp showing.
  const Case cases[] = {
      {0, true, false, true},  {3, true, false, true},   {1, true, false, false}, {2, true, false, false},
      {4, true, false, false}, {0, false, false, false}, {0, true, true, false},
  };
  for (const Case& c : cases) {
    RestartAnimation(m.game);
    m.e.EditMode = static_cast<Byte>(c.mode);
    m.w.animationEntry->setChecked(c.ticked);
    stamp->setVisible(c.stampShown);
    AnimationTick(m.e, m.w);
    // Tile 1 leads to tile 2, so a step shows as frame 1 holding tile 2; each case starts from a
    // restarted animation.
    EXPECT_EQ(m.game.TileFrames[1] == m.game.Tiles[2], c.steps) << c.mode << c.ticked << c.stampShown;
  }
  // The session's stamp window counts as well.
  m.w.stampForm = nullptr;
  m.e.EditMode = 0;
  m.w.animationEntry->setChecked(true);
  m.e.tools.stampShown = true;
  RestartAnimation(m.game);
  AnimationTick(m.e, m.w);
  EXPECT_EQ(m.game.TileFrames[1], m.game.Tiles[1]);
  m.e.tools.stampShown = false;
  RestartAnimation(m.game);
  AnimationTick(m.e, m.w);
  EXPECT_EQ(m.ViewPixel(0, 0), kGreen) << "the tick repaints the view";
}

TEST(ViewControl, AnimationSwitchRestartsFramesInBothDirections) {
  Window m;
  ConnectViewControls(m.e, m.w);
  m.window->resize(400, 300);
  ResizeMe(m.e, m.w);
  m.LoadMap();
  // Fires the signal directly, so the test need not wait for the clock's interval of 500 ms.
  QMetaObject::invokeMethod(m.w.animationClock, "timeout");  // one tick through the connected clock
  ASSERT_EQ(m.game.TileFrames[1], m.game.Tiles[2]);
  ASSERT_EQ(m.ViewPixel(0, 0), kGreen);
  m.w.animationEntry->trigger();
  EXPECT_FALSE(m.w.animationEntry->isChecked());
  EXPECT_EQ(m.game.TileFrames[1], m.game.Tiles[1]);
  EXPECT_EQ(m.ViewPixel(0, 0), kRed) << "the view shows the designed tiles at once";
  QMetaObject::invokeMethod(m.w.animationClock, "timeout");
  EXPECT_EQ(m.game.TileFrames[1], m.game.Tiles[1]) << "switched off: the clock does nothing";
  m.w.animationEntry->trigger();
  EXPECT_TRUE(m.w.animationEntry->isChecked());
  // Puts a foreign frame in place, so that a restart becomes visible.
  m.game.TileFrames[1] = m.game.Tiles[3];
  m.w.animationEntry->trigger();
  m.w.animationEntry->trigger();
  EXPECT_EQ(m.game.TileFrames[1], m.game.Tiles[1]) << "switching on restarts too";
}

TEST(ViewControl, FindViewWidgetsByObjectName) {
  Window m;
  // Making the view puts the event marker strip in place.
  EXPECT_EQ(m.e.markerStrip.Width(), 64);
  EXPECT_EQ(m.e.markerStrip.Height(), 160);
  EXPECT_EQ(m.e.markerStrip.Pixel(0, 32), kEventMarkerColours[1]);
  const ViewWidgets f = FindViewWidgets(m.window.get());
  EXPECT_EQ(f.view, m.w.view);
  EXPECT_EQ(f.client, m.window.get());
  EXPECT_EQ(f.hScroll, m.w.hScroll);
  EXPECT_EQ(f.vScroll, m.w.vScroll);
  EXPECT_EQ(f.splitter, m.w.splitter);
  EXPECT_EQ(f.dragBar, m.w.dragBar);
  // Whole arrays are compared, so each panel and zoom entry must also sit at the index given in
  // its name.
  EXPECT_EQ(f.panels, m.w.panels);
  EXPECT_EQ(f.zoomEntries, m.w.zoomEntries);
  EXPECT_EQ(f.animationEntry, m.w.animationEntry);
  EXPECT_EQ(f.animationClock, m.w.animationClock);
}

TEST(ViewControl, DrawMapPaintsTheSessionsOwnViewAndSkipsOtherModes) {
  Window a, b;
  for (Window* m : {&a, &b}) {
    m->window->resize(400, 300);
    ResizeMe(m->e, m->w);
    m->LoadMap();
  }
  // The two maps now differ in their top left cell, so a repaint that reached the wrong session's
  // view would show the wrong colour.
  b.game.MapCells(1, 1).Tile = 2;
  RepaintView(a.e);
  RepaintView(b.e);
  EXPECT_EQ(a.ViewPixel(0, 0), kRed);
  EXPECT_EQ(b.ViewPixel(0, 0), kGreen);
  int refreshed = 0;
  a.w.view->surface.onRefresh = [&] { ++refreshed; };
  // In mode 4 the repaint must leave the picture as it is and send no refresh, even though the
  // cell below has changed.
  a.e.EditMode = 4;
  a.game.MapCells(1, 1).Tile = 3;
  RepaintView(a.e);
  EXPECT_EQ(a.ViewPixel(0, 0), kRed);
  EXPECT_EQ(refreshed, 0);
  a.e.EditMode = 0;
  RepaintView(a.e);
  // The change made in mode 4 appears with the first repaint in map mode, which refreshes the view
  // exactly once.
  EXPECT_EQ(a.ViewPixel(0, 0), kBlue);
  EXPECT_EQ(refreshed, 1);
}

}  // namespace
