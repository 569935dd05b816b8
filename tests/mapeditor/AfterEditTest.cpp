// The one path after every edit: whatever changes the data through the history, the view
// shows it and the asset is marked modified, with no repaint written beside the push.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>

#include "editing/MapCellsEdit.h"
#include "mapeditor/MapView.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/Repaint.h"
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
    e.Picture2 = SolidSurface(8, 4, kRed);
    e.Picture2.Fill(4, 0, 4, 4, kGreen);
    game.MapName = "m.map";
    game.MapWidth = game.MapHeight = 4;
    game.MapCells.Reset(4, 4);
    for (MapCell& c : game.MapCells.cells) c.Tile = 1;
    view->resize(16, 16);
    DrawMap(e);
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

TEST(AfterEdit, AHandlerThatRepaintsItselfIsNotForestalled) {
  ViewGame t;
  {
    HandlerRepaints own(t.e);
    t.e.History.Push(FillLayer(MapLayer::Tiles, 2, "Alles füllen"), t.game);
    EXPECT_EQ(t.Cell(1, 1), kRed) << "the handler's own order draws the view";
    EXPECT_TRUE(t.e.Modified);
  }
  t.e.History.Push(FillLayer(MapLayer::Tiles, 1, "Alles füllen"), t.game);
  EXPECT_EQ(t.Cell(1, 1), kRed);
  t.e.History.Push(FillLayer(MapLayer::Tiles, 2, "Alles füllen"), t.game);
  EXPECT_EQ(t.Cell(1, 1), kGreen) << "once the handler is done the path repaints again";
}

}  // namespace
