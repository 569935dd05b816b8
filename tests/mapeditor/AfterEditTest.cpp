// The one path after every edit: whatever changes the data through the history, the view
// shows it and the asset is marked modified, with no repaint written beside the push.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>

#include "editing/MapCellsEdit.h"
#include "mapeditor/MapView.h"
#include "qtsurface/SurfaceImage.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "support/FakeDialogs.h"

namespace {

constexpr Colour kRed = 0xC00000, kGreen = 0x00A000;

// A 4 x 4 map of red 4 x 4 tiles in a bare view; tile 2 is green.
struct ViewGame {
  Game game;
  FakeDialogs dialogs;
  Editor e{game, dialogs};
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  MapView* view = new MapView(e, window.get());

  ViewGame() {
    game.TilesetName = "t.tle";
    game.TileWidth = game.TileHeight = 4;
    game.Tiles.Add({0, 0, 1});
    game.Tiles.Add({4, 0, 2});
    game.TileFrames = game.Tiles;
    e.tilesetPicture = SolidSurface(8, 4, kRed);
    e.tilesetPicture.Fill(4, 0, 4, 4, kGreen);
    game.MapName = "m.map";
    game.MapWidth = game.MapHeight = 4;
    game.MapCells.Reset(4, 4);
    for (MapCell& c : game.MapCells.cells) c.Tile = 1;
    view->resize(16, 16);
    RepaintView(e);
  }
  Colour Cell(int x, int y) const { return view->surface.Pixel((x - 1) * 4 + 1, (y - 1) * 4 + 1); }
  std::unique_ptr<MapCellsEdit> GreenAt(int x, int y) {
    auto edit = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stift");
    edit->Set(game, x, y, 2);  // writes at once, as a stroke does
    return edit;
  }
};

TEST(AfterEdit, EveryWayOfChangingTheDataRepaintsTheViewAndMarksTheAsset) {
  const struct {
    const char* what;
    std::function<void(ViewGame&)> change;
    Colour expected;
  } cases[] = {
      {"push", [](ViewGame& t) { t.e.History.Push(FillLayer(MapLayer::Tiles, 2, "Alles füllen"), t.game); },
       kGreen},
      {"record", [](ViewGame& t) { t.e.History.Record(t.GreenAt(2, 3)); }, kGreen},
      {"undo",
       [](ViewGame& t) {
         t.e.History.Record(t.GreenAt(2, 3));
         t.e.Modified = false;
         UndoEdit(t.e);
       },
       kRed},
      {"redo",
       [](ViewGame& t) {
         t.e.History.Record(t.GreenAt(2, 3));
         UndoEdit(t.e);
         t.e.Modified = false;
         RedoEdit(t.e);
       },
       kGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ViewGame t;
    ASSERT_EQ(t.Cell(2, 3), kRed);
    c.change(t);
    EXPECT_EQ(t.Cell(2, 3), c.expected) << "no DrawMap beside the change";
    EXPECT_TRUE(t.e.Modified);
  }
}

TEST(AfterEdit, ClearingTheHistoryChangesNoDataAndMarksNothing) {
  ViewGame t;
  t.e.History.Record(t.GreenAt(1, 1));
  t.e.Modified = false;
  t.e.History.Clear();
  EXPECT_FALSE(t.e.Modified);
  EXPECT_FALSE(UndoEdit(t.e));
  EXPECT_FALSE(t.e.Modified);
}

TEST(AfterEdit, ATurnDrawsTheCellsItGatheredOnce) {
  ViewGame t;
  int wholePaints = 0, cellPaints = 0;
  QObject::connect(&t.e.events, &EditorEvents::viewChanged, [&] { ++wholePaints; });
  QObject::connect(&t.e.events, &EditorEvents::cellsChanged, [&] { ++cellPaints; });
  {
    RepaintTurn turn(t.e);
    {
      RepaintTurn inner(t.e);
      t.e.History.Record(t.GreenAt(2, 3));
      t.e.History.Record(t.GreenAt(3, 1));
      EXPECT_TRUE(t.e.Modified);
    }
    EXPECT_EQ(t.Cell(2, 3), kRed) << "the inner turn's end is not the turn's";
  }
  EXPECT_EQ(t.Cell(2, 3), kGreen) << "the turn's end draws the cells";
  EXPECT_EQ(t.Cell(3, 1), kGreen);
  EXPECT_EQ(cellPaints, 1) << "both edits in one drawing";
  {
    RepaintTurn turn(t.e);
    t.e.History.Record(t.GreenAt(4, 4));
    RepaintView(t.e);
    EXPECT_EQ(t.Cell(4, 4), kGreen) << "the handler's own repaint draws where its order has it";
  }
  EXPECT_EQ(wholePaints, 1);
  EXPECT_EQ(cellPaints, 1) << "the whole view took the cells with it";
  t.e.History.Record(t.GreenAt(1, 4));
  EXPECT_EQ(t.Cell(1, 4), kGreen) << "without a turn the path repaints at once";
  EXPECT_EQ(cellPaints, 2);
}

}  // namespace

namespace {

// The view game with a doodad set: a 3 x 7 sprite (wider and taller than a cell) on cell (2, 3).
struct SpriteGame : ViewGame {
  SpriteGame() {
    e.doodadPicture = SolidSurface(6, 7, 0x0000F0);  // picture blue at x 0..2, mask black at 3..5
    e.doodadPicture.Fill(3, 0, 3, 7, 0x000000);
    game.DoodadSetName = "d.doo";
    game.Doodads.Add({0, 0, 3, 0, 3, 7, 1});
    game.DoodadFrames = game.Doodads;
    game.MapCells(2, 3).Doodad = 1;
    RepaintView(e);
  }
};

TEST(AfterEdit, ACellEditRepaintsWhatItsCellsCoverAsTheWholeViewWould) {
  const struct {
    const char* what;
    float zoom;
    int x, y;
    MapLayer layer;
    Integer value;
    int farX, farY;  // a pixel the edit cannot reach
  } cases[] = {
      {"a tile under the sprite", 1, 2, 2, MapLayer::Tiles, 2, 15, 15},
      {"the sprite's own cell", 1, 2, 3, MapLayer::Tiles, 2, 15, 15},
      {"the sprite taken away", 1, 2, 3, MapLayer::Doodads, 0, 15, 15},
      {"a sprite put below", 2, 1, 4, MapLayer::Doodads, 1, 15, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteGame t;
    t.e.Zoom = c.zoom;
    RepaintView(t.e);
    // A pixel the edit cannot reach: left alone by a repaint of the region only.
    t.view->surface.SetPixel(c.farX, c.farY, 0x123456);
    auto edit = std::make_unique<MapCellsEdit>(c.layer, "Stift");
    edit->Set(t.game, c.x, c.y, c.value);
    ASSERT_FALSE(edit->Empty());
    t.e.History.Record(std::move(edit));
    const QImage region = SurfaceImage(t.view->surface).copy();
    EXPECT_EQ(region.pixel(c.farX, c.farY) & 0xFFFFFF, 0x123456u) << "only the touched region is drawn";
    t.view->DrawMap();
    const QImage whole = SurfaceImage(t.view->surface);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (x == c.farX && y == c.farY) continue;
        ASSERT_EQ(region.pixel(x, y), whole.pixel(x, y)) << "pixel " << x << "," << y;
      }
    }
  }
}

// A handler that holds a turn and pushes an edit of the whole picture (a new bitmap, a new size)
// draws the view once: where its own repaint has it, or else when the turn ends.
TEST(AfterEdit, ATurnDrawsAWholeEditOnce) {
  for (const bool ownRepaint : {true, false}) {
    SCOPED_TRACE(ownRepaint ? "the handler repaints" : "the turn's end repaints");
    ViewGame t;
    int wholePaints = 0;
    QObject::connect(&t.e.events, &EditorEvents::viewChanged, [&] { ++wholePaints; });
    {
      RepaintTurn turn(t.e);
      t.e.History.Push(FillLayer(MapLayer::Tiles, 2, "Alles füllen"), t.game);
      EXPECT_EQ(wholePaints, 0) << "the push waits for the handler's order";
      EXPECT_TRUE(t.e.Modified);
      if (ownRepaint) {
        RepaintView(t.e);
        EXPECT_EQ(t.Cell(2, 3), kGreen);
      }
    }
    EXPECT_EQ(t.Cell(2, 3), kGreen);
    EXPECT_EQ(wholePaints, 1);
  }
}

}  // namespace
