// Edits through the history against writing the same cells directly: the whole-map fill and its
// undo on a 2048 x 2048 map (target: at most 1.3 times the direct write each), a pencil drag over
// 10,000 cells with and without recording (at most 1.2 times), and the flood fill of a one-cell
// wide serpentine through a 1024 x 1024 map against one pass over its cells (at most 5 times).
//
// The machine is shared, so each benchmark times its floor in the same iteration, right beside
// the measured work, and reports the ratio of the two sums as the counter x_floor; the reported
// time is that of the measured work alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "editing/EditHistory.h"
#include "editing/MapCellsEdit.h"
#include "editing/ToolCells.h"

namespace {

template <typename F>
double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sums of the measured work and of its floor; the counters when the benchmark ends.
struct Ratio {
  double work = 0, floor = 0;
  void Add(benchmark::State& state, double w, double f) {
    state.SetIterationTime(w);
    work += w;
    floor += f;
  }
  void Report(benchmark::State& state) const {
    state.counters["x_floor"] = floor > 0 ? work / floor : 0;
    state.counters["floor_ms"] = floor * 1000 / static_cast<double>(state.iterations());
  }
};

GameData MapOfSize(int size) {
  GameData g;
  g.MapName = "gross.map";
  for (int i = 0; i < 16; ++i) g.Tiles.Add({0, 0, static_cast<Integer>(i + 1)});
  g.MapWidth = g.MapHeight = static_cast<Integer>(size);
  g.MapCells.Reset(size, size);
  std::mt19937 rng(5);
  for (MapCell& c : g.MapCells.cells) {
    c.Tile = static_cast<Integer>(1 + rng() % 16);
    c.Doodad = rng() % 10 == 0 ? static_cast<Integer>(1 + rng() % 20) : 0;
  }
  return g;
}

// The floor of a fill: every cell of the tile layer written in place.
void FillDirect(GameData& g, Integer v) {
  for (MapCell& c : g.MapCells.cells) c.Tile = v;
}

// Fills pushed one after another, the history keeping them up to its default limits; with
// `undo`, each fill is undone at once and the undo is what is timed.
void FillAll(benchmark::State& state, bool undo) {
  GameData g = MapOfSize(2048);
  EditHistory history;
  Ratio r;
  Integer v = 1;
  for (auto _ : state) {
    v = static_cast<Integer>(v % 16 + 1);
    const double floor = Seconds([&] { FillDirect(g, v); });
    double work = Seconds([&] { history.Push(FillLayer(MapLayer::Tiles, v, "Alles füllen"), g); });
    if (undo) work = Seconds([&] { history.Undo(g); });
    r.Add(state, work, floor);
  }
  r.Report(state);
  if (!undo) {
    state.counters["step_MiB"] = static_cast<double>(history.Bytes()) / history.Steps() / (1 << 20);
    state.counters["held_MiB"] = static_cast<double>(history.Bytes()) / (1 << 20);
  }
}

void BM_FillAllThroughHistory(benchmark::State& state) { FillAll(state, false); }
void BM_FillAllUndo(benchmark::State& state) { FillAll(state, true); }

// A drag of the pointer from cell to cell: a walk of 10,000 steps to a neighbouring cell.
std::vector<CellPos> DragPath() {
  std::vector<CellPos> p;
  std::mt19937 rng(9);
  CellPos at{512, 512};
  for (int i = 0; i < 10000; ++i) {
    p.push_back(at);
    const int step = static_cast<int>(rng() % 4);
    at.X = std::clamp(at.X + (step == 0) - (step == 1), 1, 1024);
    at.Y = std::clamp(at.Y + (step == 2) - (step == 3), 1, 1024);
  }
  return p;
}

// The pencil without a history, as the floor: each cell on the map that holds another tile gets it.
void PencilDirect(GameData& g, const std::vector<CellPos>& path, Integer v) {
  for (CellPos p : path) {
    if (!g.MapCells.Inside(p.X, p.Y)) continue;
    MapCell& c = g.MapCells(p.X, p.Y);
    if (c.Tile != v) c.Tile = v;
  }
}

// The same drag recorded as one stroke and handed to the history.
void BM_PencilRecorded(benchmark::State& state) {
  GameData g = MapOfSize(1024);
  const std::vector<CellPos> path = DragPath();
  EditHistory history;
  Ratio r;
  Integer v = 1;
  for (auto _ : state) {
    v = static_cast<Integer>(v % 16 + 1);
    const double floor = Seconds([&] { PencilDirect(g, path, v); });
    v = static_cast<Integer>(v % 16 + 1);
    const double work = Seconds([&] {
      auto stroke = std::make_unique<MapCellsEdit>(MapLayer::Tiles, "Stift");
      for (CellPos p : path) stroke->Set(g, p.X, p.Y, v);
      history.Record(std::move(stroke));
    });
    r.Add(state, work, floor);
  }
  r.Report(state);
  state.counters["step_KiB"] = static_cast<double>(history.Bytes()) / history.Steps() / 1024;
}

// Rows of tile 1 joined at alternate ends through walls of tile 2: one path of half the map.
GameData Serpentine() {
  GameData s = MapOfSize(1024);
  for (int y = 1; y <= 1024; ++y)
    for (int x = 1; x <= 1024; ++x) {
      const bool path = y % 2 == 1 || (y % 4 == 2 ? x == 1024 : x == 1);
      s.MapCells(x, y) = MapCell{static_cast<Integer>(path ? 1 : 2), 0};
    }
  return s;
}

// The floor: one pass that looks at every cell and marks those of the area's tile.
void OnePass(const GameData& g) {
  std::vector<uint8_t> mark(g.MapCells.cells.size());
  for (size_t i = 0; i < mark.size(); ++i) mark[i] = g.MapCells.cells[i].Tile == 1;
  benchmark::DoNotOptimize(mark.data());
}

void BM_FloodFillSerpentine(benchmark::State& state) {
  const GameData g = Serpentine();
  Ratio r;
  size_t cells = 0;
  for (auto _ : state) {
    const double floor = Seconds([&] { OnePass(g); });
    const double work = Seconds([&] {
      std::vector<CellPos> area = FloodFill(g, 1, 1);
      cells = area.size();
      benchmark::DoNotOptimize(area.data());
    });
    r.Add(state, work, floor);
  }
  r.Report(state);
  state.counters["cells"] = static_cast<double>(cells);
}

}  // namespace

BENCHMARK(BM_FillAllThroughHistory)->Unit(benchmark::kMillisecond)->UseManualTime();
// An undo is an exchange of two blocks: timed by itself it would need millions of fills to add up.
BENCHMARK(BM_FillAllUndo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_PencilRecorded)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_FloodFillSerpentine)->Unit(benchmark::kMillisecond)->UseManualTime();
