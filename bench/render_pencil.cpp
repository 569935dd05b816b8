// A pencil drag over 10,000 cells: recording the stroke for undo must cost little beside writing
// and drawing each cell (at most 1.2 times as much).
#include <benchmark/benchmark.h>

#include "editing/EditHistory.h"
#include "editing/MapCellsEdit.h"
#include "gamedata/GameData.h"
#include "render/DrawMap.h"
#include "render/Surface.h"

namespace {

constexpr int kSide = 100;  // the drag visits every cell of a 100 x 100 map once

struct Scene {
  GameData g;
  Surface tiles, doodads, markers, view;
  Scene() {
    g.TileWidth = g.TileHeight = 16;
    g.MapWidth = g.MapHeight = kSide;
    g.MapCells.Reset(kSide, kSide);
    for (MapCell& c : g.MapCells.cells) c.Tile = 1;
    g.Tiles.Add({0, 0, 1});
    g.Tiles.Add({16, 0, 2});
    tiles = SolidSurface(32, 16, 0x336699);
    view.Resize(kSide * 16, kSide * 16);
  }
  void Draw(int x, int y, int t) {
    MapViewInput in{g, tiles, doodads, markers};
    DrawCellTile(in, view, x, y, t);
  }
};

// Walks the map row by row, back and forth, as a drag would.
template <typename Paint>
void Drag(Paint&& paint) {
  for (int y = 1; y <= kSide; ++y)
    for (int i = 1; i <= kSide; ++i) paint(y % 2 ? i : kSide + 1 - i, y);
}

void BM_PencilDragWithoutRecording(benchmark::State& state) {
  Scene s;
  Integer tile = 2;
  for (auto _ : state) {
    Drag([&](int x, int y) {
      MapCell& c = s.g.MapCells(x, y);
      if (c.Tile == tile) return;
      c.Tile = tile;
      s.Draw(x, y, tile);
    });
    tile = tile == 2 ? 1 : 2;
  }
  state.counters["cells"] = kSide * kSide;
}
BENCHMARK(BM_PencilDragWithoutRecording)->Unit(benchmark::kMicrosecond);

void BM_PencilDragWithUndoRecording(benchmark::State& state) {
  Scene s;
  EditHistory history;
  Integer tile = 2;
  for (auto _ : state) {
    auto stroke = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stift");
    Drag([&](int x, int y) {
      if (s.g.MapCells(x, y).Tile == tile) return;
      stroke->Set(s.g, x, y, tile);
      s.Draw(x, y, tile);
    });
    history.Record(std::move(stroke));
    tile = tile == 2 ? 1 : 2;
  }
  state.counters["cells"] = kSide * kSide;
}
BENCHMARK(BM_PencilDragWithUndoRecording)->Unit(benchmark::kMicrosecond);

}  // namespace
