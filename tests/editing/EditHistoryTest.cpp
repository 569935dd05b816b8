// The edit history: order of undo and redo, labels, merging, the limits, Clear and the change signal.
#include <gtest/gtest.h>

#include "editing/EditHistory.h"
#include "editing/MapCellsEdit.h"
#include "editing/ReplaceEntry.h"
#include "editing/EditFixture.h"

namespace {

// Tile 1's X through the history, as typing into the box would.
void TypeX(EditHistory& h, GameData& g, int x, const char* label = "X", bool mergeable = false) {
  Tile t = g.Tiles[1];
  t.X = static_cast<Integer>(x);
  h.Push(ReplaceTile(1, t, label), g, mergeable);
}

TEST(EditHistory, UndoAndRedoWalkTheStepsInOrderWithTheirLabels) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  EXPECT_FALSE(h.CanUndo());
  EXPECT_EQ(h.Undo(g), 0u);
  EXPECT_EQ(h.Redo(g), 0u);
  EXPECT_EQ(h.UndoLabel(), "");
  TypeX(h, g, 10, "X");
  TypeX(h, g, 20, "Y");
  EXPECT_EQ(h.Steps(), 2u);
  EXPECT_EQ(h.UndoLabel(), "Y");
  EXPECT_EQ(h.Undo(g), unsigned{kEditTiles});
  EXPECT_EQ(g.Tiles[1].X, 10);
  EXPECT_EQ(h.UndoLabel(), "X");
  EXPECT_EQ(h.RedoLabel(), "Y");
  h.Undo(g);
  EXPECT_EQ(g.Tiles[1].X, 0);
  EXPECT_FALSE(h.CanUndo());
  EXPECT_TRUE(h.CanRedo());
  h.Redo(g);
  EXPECT_EQ(g.Tiles[1].X, 10);
  // A new edit drops what could have been redone.
  TypeX(h, g, 30, "Z");
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.Steps(), 2u);
  h.Undo(g);
  h.Undo(g);
  EXPECT_EQ(g.Tiles[1].X, 0);
}

TEST(EditHistory, MergeableEditsOfOneGestureMakeOneStep) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  TypeX(h, g, 1, "X", true);  // nothing to merge with yet
  TypeX(h, g, 12, "X", true);
  TypeX(h, g, 123, "X", true);
  EXPECT_EQ(h.Steps(), 1u);
  TypeX(h, g, 5, "X", false);  // not mergeable: a step of its own
  TypeX(h, g, 6, "Y", true);   // another label: another step
  EXPECT_EQ(h.Steps(), 3u);
  h.Undo(g);
  h.Undo(g);
  EXPECT_EQ(g.Tiles[1].X, 123);
  h.Undo(g);
  EXPECT_EQ(g.Tiles[1].X, 0);
}

TEST(EditHistory, AnEditAfterAnUndoNeverJoinsTheOlderStep) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  TypeX(h, g, 1);
  TypeX(h, g, 2);
  h.Undo(g);
  TypeX(h, g, 3, "X", true);
  EXPECT_EQ(h.Steps(), 2u);
  h.Undo(g);
  EXPECT_EQ(g.Tiles[1].X, 1);
}

TEST(EditHistory, PencilPiecesRecordedOneByOneMergeIntoOneStroke) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  for (int x = 1; x <= 4; ++x) {
    auto piece = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stift");
    piece->Set(g, x, 1, 5);
    h.Record(std::move(piece), true);
  }
  auto other = std::make_unique<MapCellsEdit>(MapLayer::Doodads, "Stift");
  other->Set(g, 1, 1, 2);
  h.Record(std::move(other), true);  // another layer: a new step
  EXPECT_EQ(h.Steps(), 2u);
  h.Undo(g);
  EXPECT_EQ(g.MapCells(1, 1), (MapCell{5, 0}));
  h.Undo(g);
  for (int x = 1; x <= 4; ++x) EXPECT_NE(g.MapCells(x, 1).Tile, 5) << x;
  EXPECT_EQ(g.MapCells(2, 1), (MapCell{1, 1}));
}

TEST(EditHistory, TheLimitsDropTheOldestStepsAndKeepTheNewest) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  h.SetLimits(3, size_t{1} << 30);
  for (int x = 1; x <= 5; ++x) TypeX(h, g, x);
  EXPECT_EQ(h.Steps(), 3u);
  while (h.CanUndo()) h.Undo(g);
  EXPECT_EQ(g.Tiles[1].X, 2);  // the steps to 1 and 2 were dropped

  // A byte limit below one step keeps that one step only.
  EditHistory small;
  small.SetLimits(100, 1);
  small.Push(FillLayer(MapLayer::Tiles, 4, "Alles füllen"), g);
  small.Push(FillLayer(MapLayer::Tiles, 5, "Alles füllen"), g);
  EXPECT_EQ(small.Steps(), 1u);
  EXPECT_GT(small.Bytes(), 12 * sizeof(MapCell));
  small.Undo(g);
  EXPECT_EQ(g.MapCells(1, 1).Tile, 4);

  // Lowering the limit later trims at once.
  h.Redo(g);
  h.Redo(g);
  h.SetLimits(1, size_t{1} << 30);
  EXPECT_EQ(h.Steps(), 2u);  // the step still to be redone stays
  EXPECT_EQ(h.UndoLabel(), "X");
}

TEST(EditHistory, ClearEmptiesAndEveryChangeIsSignalled) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  int signals = 0;
  h.Changed = [&](const HistoryChange&) { ++signals; };
  TypeX(h, g, 1);
  TypeX(h, g, 2, "X", true);  // merged
  h.Undo(g);
  h.Redo(g);
  h.Undo(g);
  h.Undo(g);  // nothing to undo: no signal
  EXPECT_EQ(signals, 5);
  h.Redo(g);
  h.Clear();
  EXPECT_EQ(signals, 7);
  EXPECT_EQ(h.Steps(), 0u);
  EXPECT_EQ(h.Bytes(), 0u);
  EXPECT_FALSE(h.CanUndo());
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(g.Tiles[1].X, 2);  // Clear leaves the data alone
}

}  // namespace

TEST(EditHistory, AFillWritingIntoTheBlockOfADroppedStepStillUndoesExactly) {
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  h.SetLimits(2, EditHistory::kDefaultBytes);
  // Each fill beyond the second drops the oldest step, whose block the next fill reuses.
  for (Integer v : {2, 3, 4, 5}) h.Push(FillLayer(MapLayer::Tiles, v, "Alles füllen"), g);
  for (const MapCell& c : g.MapCells.cells) ASSERT_EQ(c.Tile, 5);
  EXPECT_EQ(g.MapCells(2, 1).Doodad, 1);
  EXPECT_EQ(g.MapCells(4, 3).Doodad, 3);
  h.Undo(g);
  for (const MapCell& c : g.MapCells.cells) EXPECT_EQ(c.Tile, 4);
  h.Undo(g);
  for (const MapCell& c : g.MapCells.cells) EXPECT_EQ(c.Tile, 3);
  EXPECT_FALSE(h.CanUndo());
  h.Push(FillLayer(MapLayer::Doodads, 2, "Alles füllen"), g);  // drops the redo steps' blocks
  for (const MapCell& c : g.MapCells.cells) EXPECT_EQ(c.Doodad, 2);
  h.Undo(g);
  EXPECT_EQ(g.MapCells(2, 1).Doodad, 1);
  EXPECT_EQ(g.MapCells(1, 1).Doodad, 0);
}

TEST(EditHistory, AFillOnAnotherMapAfterTheHistoryWasClearedUndoesExactly) {
  // The block a dropped fill leaves behind belongs to no map: the next map may be larger or
  // smaller, and its fill must still keep exactly its own cells.
  GameData g;
  FillSmallGame(g);
  EditHistory h;
  h.Push(FillLayer(MapLayer::Tiles, 2, "Alles füllen"), g);
  h.Clear();
  for (const int side : {2, 7}) {
    SCOPED_TRACE(side);
    g.MapWidth = g.MapHeight = static_cast<Integer>(side);
    g.MapCells.Reset(side, side);
    for (size_t i = 0; i < g.MapCells.cells.size(); ++i)
      g.MapCells.cells[i] = MapCell{static_cast<Integer>(1 + i % 3), static_cast<Integer>(i % 2)};
    const Grid<MapCell> before = g.MapCells;
    h.Push(FillLayer(MapLayer::Tiles, 3, "Alles füllen"), g);
    ASSERT_EQ(g.MapCells.cells.size(), before.cells.size());
    for (const MapCell& c : g.MapCells.cells) EXPECT_EQ(c.Tile, 3);
    h.Undo(g);
    EXPECT_EQ(g.MapCells, before);
    h.Clear();
  }
}
