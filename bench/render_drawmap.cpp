// DrawMap's cost for a 1280 x 800 view: it must not grow with the map's size, since only the
// cells and doodads that can reach the view are visited.
#include <benchmark/benchmark.h>

#include <random>

#include "gamedata/GameData.h"
#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "render/Surface.h"

namespace {

constexpr int kViewW = 1280, kViewH = 800;

// A map of n x n cells of 32 x 32 tiles, a doodad on every third cell (sprites up to 96 x 128),
// scrolled to its middle.
struct Scene {
  GameData g;
  Surface tiles, doodads, markers, view;
  int hs = 0, vs = 0;
  ViewPicture picture = ViewPicture::Map;
  float zoom = 1;

  Scene(int n, float zoom_, int mode) : picture(static_cast<ViewPicture>(mode)), zoom(zoom_) {
    g.TilesetName = "bench.tle";
    g.TileWidth = g.TileHeight = 32;
    tiles = SolidSurface(256, 256, 0x404040);
    for (int i = 0; i < 64; ++i) {
      const Integer x = static_cast<Integer>((i % 8) * 32), y = static_cast<Integer>((i / 8) * 32);
      g.Tiles.Add({x, y, static_cast<Integer>(i % 4 == 0 ? i + 2 : i + 1)});
      tiles.Fill(x, y, 32, 32, static_cast<Colour>(0x030507 * (i + 1)));
    }
    g.TileFrames = g.Tiles;
    g.DoodadSetName = "bench.doo";
    doodads = SolidSurface(512, 128, 0xFFFFFF);
    const int sizes[][2] = {{32, 32}, {32, 64}, {64, 64}, {64, 96}, {96, 128}, {32, 48}, {48, 32}, {64, 128}};
    int x = 0;
    for (const auto& s : sizes) {
      g.Doodads.Add({static_cast<Integer>(x), 0, static_cast<Integer>(x), 0, static_cast<Integer>(s[0]),
                     static_cast<Integer>(s[1]), static_cast<Integer>(g.Doodads.Count() + 1)});
      x += s[0];
    }
    g.DoodadFrames = g.Doodads;
    g.MapName = "bench.map";
    g.MapWidth = g.MapHeight = static_cast<Integer>(n);
    g.MapCells.Reset(n, n);
    g.EventCells.Reset(n, n);
    std::mt19937 rng(7);
    for (size_t i = 0; i < g.MapCells.cells.size(); ++i) {
      g.MapCells.cells[i].Tile = static_cast<Integer>(1 + rng() % 64);
      if (i % 3 == 0) g.MapCells.cells[i].Doodad = static_cast<Integer>(1 + rng() % 8);
      g.EventCells.cells[i].Walkable = rng() % 4 != 0;
    }
    FitEventMarkerStrip(MakeEventMarkerStrip(), markers, 32, 32);
    view.Resize(kViewW, kViewH);
    // The middle of the map, as far as the view leaves room.
    hs = std::max(0, n / 2 - 20);
    vs = std::max(0, n / 2 - 12);
  }
  MapViewInput Input(bool all = false) const {
    MapViewInput in{g, tiles, doodads, markers, picture, zoom};
    in.hs = hs;
    in.vs = vs;
    in.allDoodadCells = all;
    return in;
  }
};

void BM_DrawMap(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const float zoom = static_cast<float>(state.range(1)) / 100.0f;
  Scene s(n, zoom, static_cast<int>(state.range(2)));
  const MapViewInput in = s.Input();
  for (auto _ : state) {
    RenderMapView(in, s.view);
    benchmark::DoNotOptimize(s.view.Row(0));
  }
  state.SetLabel(std::to_string(n) + "x" + std::to_string(n) + " zoom " + std::to_string(zoom) +
                 (state.range(2) == 3 ? " events" : ""));
}
// Map size, zoom in percent, mode (0 map, 3 event map). At zoom 0.25 a map of 64 x 64 cells
// covers only part of the view, so it draws less.
BENCHMARK(BM_DrawMap)
    ->Args({64, 100, 0})
    ->Args({2048, 100, 0})
    ->Args({64, 25, 0})
    ->Args({256, 25, 0})  // the smallest map that fills the view at this zoom
    ->Args({2048, 25, 0})
    ->Args({64, 200, 0})
    ->Args({2048, 200, 0})
    ->Args({64, 100, 3})
    ->Args({2048, 100, 3})
    ->Unit(benchmark::kMillisecond);

// For comparison: the doodad layer walking every cell of the map gives the same picture at a
// cost that grows with the map.
void BM_DrawMapEveryDoodadCell(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene s(n, 1, 0);
  const MapViewInput in = s.Input(true);
  for (auto _ : state) {
    RenderMapView(in, s.view);
    benchmark::DoNotOptimize(s.view.Row(0));
  }
}
BENCHMARK(BM_DrawMapEveryDoodadCell)->Arg(64)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
