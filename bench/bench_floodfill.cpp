// The flood fill over an area that winds through the whole map: it must cost a few passes over
// the map's cells at most, never a pass per bend.
#include <benchmark/benchmark.h>

#include "editing/ToolCells.h"
#include "gamedata/GameData.h"

namespace {

constexpr int kSide = 1024;

// A one-cell-wide serpentine of tile 1: every odd row is a corridor, every even row a wall of
// tile 2 with a gap at the right end and the left end in turn.
GameData Serpentine() {
  GameData g;
  g.MapWidth = g.MapHeight = kSide;
  g.MapCells.Reset(kSide, kSide);
  for (int y = 1; y <= kSide; ++y)
    for (int x = 1; x <= kSide; ++x) {
      const bool wall = y % 2 == 0 && x != ((y / 2) % 2 ? kSide : 1);
      g.MapCells(x, y).Tile = wall ? 2 : 1;
    }
  return g;
}

// The yardstick: one pass as the repeated-pass fill makes it, every cell looking at its four
// neighbours.
void BM_OnePassOverTheMap(benchmark::State& state) {
  const GameData g = Serpentine();
  std::vector<uint8_t> mark(static_cast<size_t>(kSide) * kSide, 0);
  mark[0] = 1;
  for (auto _ : state) {
    long long changed = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const size_t at = static_cast<size_t>(y) * kSide + x;
        if (!mark[at]) continue;
        const Integer t = g.MapCells.cells[at].Tile;
        const auto look = [&](int nx, int ny) {
          if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide) return;
          const size_t n = static_cast<size_t>(ny) * kSide + nx;
          if (!mark[n] && g.MapCells.cells[n].Tile == t) ++changed;
        };
        look(x - 1, y), look(x + 1, y), look(x, y - 1), look(x, y + 1);
      }
    benchmark::DoNotOptimize(changed);
    std::fill(mark.begin(), mark.end(), uint8_t{1});  // the worst case: every cell marked
  }
}
BENCHMARK(BM_OnePassOverTheMap)->Unit(benchmark::kMillisecond);

void BM_FloodFillSerpentine(benchmark::State& state) {
  const GameData g = Serpentine();
  size_t cells = 0;
  for (auto _ : state) {
    auto area = FloodFill(g, 1, 1);
    cells = area.size();
    benchmark::DoNotOptimize(area.data());
  }
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_FloodFillSerpentine)->Unit(benchmark::kMillisecond);

}  // namespace
