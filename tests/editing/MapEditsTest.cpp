// Edits of the map and the event map: what the recorded writes refuse, the fills, the map size.
#include <gtest/gtest.h>

#include "editing/EditHistory.h"
#include "editing/EventCellsEdit.h"
#include "editing/MapCellsEdit.h"
#include "editing/ResizeMap.h"
#include "editing/EditFixture.h"

namespace {

TEST(MapCellsEdit, WritesOnlyCellsOfTheMapWithNumbersTheLayerHolds) {
  GameData g;
  FillSmallGame(g);  // 4 x 3, five tiles
  const Grid<MapCell> before = g.MapCells;
  MapCellsEdit tiles(MapLayer::Tiles, "Linie");
  struct Refused {
    int x, y, value;
  };
  for (Refused r : {Refused{0, 1, 2}, Refused{5, 1, 2}, Refused{1, 4, 2}, Refused{1, 0, 2},
                    Refused{1, 1, 0}, Refused{1, 1, 6}, Refused{1, 1, -1}, Refused{1, 1, 1}})
    tiles.Set(g, r.x, r.y, static_cast<Integer>(r.value));
  EXPECT_TRUE(tiles.Empty());
  EXPECT_EQ(g.MapCells, before);

  MapCellsEdit doodads(MapLayer::Doodads, "Stift");
  doodads.Set(g, 1, 1, 77);  // beyond the doodad count: stored, draws nothing
  doodads.Set(g, 2, 1, 0);   // 0 takes the doodad away
  EXPECT_EQ(g.MapCells(1, 1), (MapCell{1, 77}));
  EXPECT_EQ(g.MapCells(2, 1), (MapCell{1, 0}));
  doodads.Revert(g);
  EXPECT_EQ(g.MapCells, before);
}

TEST(MapCellsEdit, ACellWrittenTwiceRevertsToWhatItHeldFirst) {
  GameData g;
  FillSmallGame(g);
  MapCellsEdit e(MapLayer::Tiles, "Stift");
  e.Set(g, 3, 1, 4);
  e.Set(g, 3, 1, 5);
  e.Set(g, 3, 1, 4);
  EXPECT_EQ(g.MapCells(3, 1).Tile, 4);
  e.Revert(g);
  EXPECT_EQ(g.MapCells(3, 1).Tile, 2);
  e.Apply(g);
  EXPECT_EQ(g.MapCells(3, 1).Tile, 4);
}

TEST(MapCellsEdit, WritesNothingOnceTheGridWasReplaced) {
  GameData g;
  FillSmallGame(g);
  MapCellsEdit e(MapLayer::Tiles, "Stift");
  e.Set(g, 4, 3, 2);
  EditHistory h;
  h.Push(ResizeMap(2, 2), g);  // the 4 x 3 grid the edit measured is gone
  const Grid<MapCell> small = g.MapCells;
  e.Set(g, 2, 2, 5);
  e.Set(g, 4, 3, 5);
  EXPECT_EQ(g.MapCells, small);
  h.Undo(g);
  EXPECT_EQ(g.MapCells(4, 3).Tile, 2);
}

TEST(FillLayer, FillsOneLayerAndKeepsTheOther) {
  GameData g;
  FillSmallGame(g);
  const Grid<MapCell> before = g.MapCells;
  EditHistory h;
  h.Push(FillLayer(MapLayer::Tiles, 3, "Alles füllen"), g);
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 4; ++x) {
      EXPECT_EQ(g.MapCells(x, y).Tile, 3);
      EXPECT_EQ(g.MapCells(x, y).Doodad, before(x, y).Doodad);
    }
  h.Undo(g);
  EXPECT_EQ(g.MapCells, before);
  // A tile the tileset does not hold fills nothing.
  for (Integer bad : {0, 6}) h.Push(FillLayer(MapLayer::Tiles, bad, "Alles füllen"), g);
  EXPECT_EQ(g.MapCells, before);
}

TEST(EventCellsEdit, StrokesMergeAndUndoAsOne) {
  GameData g;
  FillSmallGame(g);
  const Grid<EventCell> before = g.EventCells;
  const EventCell walk{"", "", "", "", false, true};
  EditHistory h;
  for (int x = 1; x <= 4; ++x) {
    auto piece = std::make_unique<EventCellsEdit>("Stift");
    piece->Set(g, x, 2, walk);
    piece->Set(g, x, 5, walk);  // off the map
    h.Record(std::move(piece), true);
  }
  EXPECT_EQ(h.Steps(), 1u);
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(g.EventCells(x, 2), walk);
  h.Undo(g);
  EXPECT_EQ(g.EventCells, before);
  h.Redo(g);
  EXPECT_EQ(g.EventCells(3, 2), walk);
}

TEST(FillEvents, FillsOnlyTheCellsTheEventGridHasOnTheMap) {
  GameData g;
  FillSmallGame(g);
  g.EventCells.Reset(2, 5);  // narrower and taller than the 4 x 3 map
  const EventCell box{"", "", "", "", true, false};
  EditHistory h;
  h.Push(FillEvents(box, "Alles füllen"), g);
  for (int y = 1; y <= 5; ++y)
    for (int x = 1; x <= 2; ++x) EXPECT_EQ(g.EventCells(x, y) == box, y <= 3) << x << "," << y;
  h.Undo(g);
  for (const EventCell& c : g.EventCells.cells) EXPECT_EQ(c, EventCell{});
}

// A 10 x 10 map whose cells tell where they are.
GameData NumberedMap() {
  GameData g;
  g.MapName = "karte.map";
  g.MapWidth = g.MapHeight = 10;
  g.MapCells.Reset(10, 10);
  for (int y = 1; y <= 10; ++y)
    for (int x = 1; x <= 10; ++x)
      g.MapCells(x, y) = MapCell{static_cast<Integer>(100 * y + x), static_cast<Integer>(x == y)};
  return g;
}

TEST(ResizeMap, GrowingKeepsEveryCellAndFillsTheNewOnesWithTileOne) {
  GameData g = NumberedMap();
  g.EventCells.Reset(10, 10);
  g.EventCells(10, 10).Box = true;
  const Grid<EventCell> events = g.EventCells;
  const Grid<MapCell> before = g.MapCells;
  EditHistory h;
  h.Push(ResizeMap(12, 10), g);
  ASSERT_EQ(g.MapWidth, 12);
  ASSERT_EQ(g.MapCells.W, 12);
  for (int y = 1; y <= 10; ++y) {
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(g.MapCells(x, y), before(x, y));
    EXPECT_EQ(g.MapCells(11, y), (MapCell{1, 0}));
    EXPECT_EQ(g.MapCells(12, y), (MapCell{1, 0}));
  }
  EXPECT_EQ(g.EventCells, events);  // the event map keeps its size and cells
  h.Undo(g);
  EXPECT_EQ(g.MapWidth, 10);
  EXPECT_EQ(g.MapCells, before);
}

TEST(ResizeMap, ASizeTypedDigitByDigitBringsBackTheCellsAnIntermediateSizeCutOff) {
  GameData g = NumberedMap();
  const Grid<MapCell> before = g.MapCells;
  EditHistory h;
  // "10" -> "1" -> "" (taken as 1) -> "1" -> "12" in the width box; "" in the height box too.
  for (int w : {1, 1, 1, 12}) h.Push(ResizeMap(w, 10), g, true);
  h.Push(ResizeMap(12, 0), g, true);
  h.Push(ResizeMap(12, 7), g, true);
  EXPECT_EQ(h.Steps(), 1u);
  ASSERT_EQ(g.MapWidth, 12);
  ASSERT_EQ(g.MapHeight, 7);
  for (int y = 1; y <= 7; ++y) {
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(g.MapCells(x, y), before(x, y)) << x << "," << y;
    EXPECT_EQ(g.MapCells(12, y), (MapCell{1, 0}));
  }
  h.Undo(g);
  EXPECT_EQ(g.MapWidth, 10);
  EXPECT_EQ(g.MapHeight, 10);
  EXPECT_EQ(g.MapCells, before);
  h.Redo(g);
  EXPECT_EQ(g.MapCells(10, 7), before(10, 7));
  EXPECT_EQ(g.MapCells.W, 12);
}

TEST(ResizeMap, ASizeBeyondTheLimitChangesNothing) {
  GameData g = NumberedMap();
  EditHistory h;
  h.Push(ResizeMap(4096, 1025), g, true);
  EXPECT_EQ(g.MapWidth, 10);
  h.Push(ResizeMap(2048, 2048), g, true);  // the limit itself is taken
  EXPECT_EQ(g.MapCells.cells.size(), size_t{2048} * 2048);
  h.Undo(g);
  h.Undo(g);
  EXPECT_EQ(g.MapCells, NumberedMap().MapCells);
}

TEST(ResizeMap, AnotherEditBetweenTwoSizesEndsTheGesture) {
  GameData g = NumberedMap();
  EditHistory h;
  h.Push(ResizeMap(2, 10), g, true);
  auto paint = std::make_unique<MapCellsEdit>(MapLayer::Doodads, "Stift");
  paint->Set(g, 1, 1, 9);
  h.Record(std::move(paint));
  h.Push(ResizeMap(10, 10), g, true);
  EXPECT_EQ(h.Steps(), 3u);
  EXPECT_EQ(g.MapCells(1, 1), (MapCell{101, 9}));  // the painted cell stays
  EXPECT_EQ(g.MapCells(5, 5), (MapCell{1, 0}));    // what the first size cut off is gone
  h.Undo(g);
  h.Undo(g);
  h.Undo(g);
  EXPECT_EQ(g.MapCells, NumberedMap().MapCells);
}

}  // namespace

TEST(MapCellsEdit, AStrokeAcrossLoadingAnotherMapOfTheSameSizeWritesNothingIntoIt) {
  // The loader reads a map of the same size into the cells the old one had: the stroke's
  // grid is the same memory, but another asset.
  EditGame t;
  GameData& g = t.g;
  GameData other = g;
  for (MapCell& c : other.MapCells.cells) c = MapCell{1, 0};
  t.dir.Write("other.map", EncodeMap(other));
  MapCellsEdit stroke(MapLayer::Tiles, "Stift");
  stroke.Set(g, 1, 1, 2);
  ASSERT_FALSE(stroke.Empty());
  EXPECT_FALSE(stroke.Stale(g));
  ASSERT_TRUE(LoadMap(g, "other.map", false));
  const Grid<MapCell> loaded = g.MapCells;
  stroke.Set(g, 2, 1, 2);
  EXPECT_EQ(g.MapCells, loaded) << "nothing written into the map loaded since";
  EXPECT_TRUE(stroke.Stale(g)) << "the stroke must not become a step of the new map";
}

TEST(EventCellsEdit, AStrokeAcrossLoadingAnotherEventMapWritesNothingIntoIt) {
  // An event map without cells keeps the grid as it was: it is another asset all the same.
  EditGame t;
  GameData& g = t.g;
  GameData empty = g;
  empty.EventMapMapName = g.MapName;
  empty.MapWidth = empty.MapHeight = 0;  // an event map of no cells
  t.dir.Write("leer.evn", EncodeEventMap(empty));
  EventCellsEdit stroke("Events");
  EventCell walk;
  walk.Walkable = !g.EventCells(1, 1).Walkable;
  stroke.Set(g, 1, 1, walk);
  ASSERT_FALSE(stroke.Empty());
  ASSERT_TRUE(LoadEventMap(g, "leer.evn", false));
  const Grid<EventCell> loaded = g.EventCells;
  ASSERT_GE(loaded.W, 2) << "the cells were kept";
  stroke.Set(g, 2, 1, walk);
  EXPECT_EQ(g.EventCells, loaded);
  EXPECT_TRUE(stroke.Stale(g));
}
