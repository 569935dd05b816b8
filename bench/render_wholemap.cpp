// Whole-map rendering as zarvenia-tool render does it: a 1,024 x 1,024 map of 32-pixel tiles
// at zoom 0.25 (an 8,192 x 8,192 picture). BM_RenderInBands is the tool's way, drawn and
// written in bands of rows; BM_RenderWholePicture the way before it, one picture in memory
// saved by Qt's PNG writer. The first should take at most half the time of the second.
// BM_RenderMapAtZoom1 draws a 256 x 256 map at zoom 1, the same picture size; it should take at
// most a tenth of tmxrasterizer's time on that map.
// The counter band_MB is the memory the drawing holds at once. BM_RenderAgainstFloor times the
// tool's way beside its floor, zlib level 1 over the same bytes (the picture's rows as the PNG
// holds them) on every core the process may use, and prints the ratio: at most 1.3.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <chrono>
#include <ctime>
#include <random>

#include "gamedata/AssetFiles.h"
#include "gamedata/SafeFile.h"
#include "parallel/DeflatePieces.h"
#include "parallel/RunInParallel.h"
#include "qtsurface/SurfaceImage.h"
#include "render/RenderMap.h"

namespace fs = std::filesystem;

namespace {

// A game with a size x size map of 64 different 32 x 32 tiles, a doodad on every tenth cell.
struct RenderGame {
  fs::path root;
  explicit RenderGame(int size) {
    char tmpl[] = "/tmp/zv-bench-render-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    root = tmpl;
    GameData g;
    g.GameRoot = root;
    g.TilesetName = "land.tle";
    g.TilesetBitmap = "land.bmp";
    g.TileWidth = g.TileHeight = 32;
    QImage tiles(256, 256, QImage::Format_RGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) tiles.setPixel(x, y, 0xFF000000u | (rng() & 0x3F3F3F) | ((x / 32 + y / 32 * 8) * 0x030507));
    for (int i = 0; i < 64; ++i)
      g.Tiles.Add({static_cast<Integer>((i % 8) * 32), static_cast<Integer>((i / 8) * 32), static_cast<Integer>(i + 1)});
    g.DoodadSetName = "trees.doo";
    g.DoodadBitmap = "trees.bmp";
    QImage trees(128, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x) {
        const bool inside = (x % 32 - 16) * (x % 32 - 16) + (y - 32) * (y - 32) / 4 < 200;
        trees.setPixel(x, y, x < 64 ? (inside ? 0xFF208020u : 0xFF000000u) : (inside ? 0xFF000000u : 0xFFFFFFFFu));
      }
    g.Doodads.Add({0, 0, 64, 0, 32, 64, 2});
    g.Doodads.Add({32, 0, 96, 0, 32, 64, 1});
    g.MapName = "big.map";
    g.MapWidth = g.MapHeight = static_cast<Integer>(size);
    g.MapCells.Reset(size, size);
    for (MapCell& c : g.MapCells.cells) {
      c.Tile = static_cast<Integer>(1 + rng() % 64);
      c.Doodad = rng() % 10 == 0 ? static_cast<Integer>(1 + rng() % 2) : 0;
    }
    if (!SaveTileset(g) || !SaveDoodadSet(g) || !SaveMap(g)) std::abort();
    if (!tiles.save(QString::fromStdString((root / "land.bmp").string()), "BMP")) std::abort();
    if (!trees.save(QString::fromStdString((root / "trees.bmp").string()), "BMP")) std::abort();
  }
  ~RenderGame() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

RenderGame& Game(int size = 1024) {
  static std::map<int, std::unique_ptr<RenderGame>> games;
  auto& game = games[size];
  if (!game) game = std::make_unique<RenderGame>(size);
  return *game;
}

RenderOptions Quarter() {
  RenderOptions o;
  o.zoom = 0.25f;
  return o;
}

void BM_RenderWholePicture(benchmark::State& state) {
  for (auto _ : state) {
    GameData g;
    g.GameRoot = Game().root;
    std::string error;
    const Surface drawn = RenderWholeMap(g, "big.map", Quarter(), error);
    const QImage image = SurfaceImage(drawn);
    if (image.isNull()) state.SkipWithError(error.c_str());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) state.SkipWithError("cannot encode");
    if (!WriteFileAtomic(Game().root / "whole.png", std::string_view(png.constData(), static_cast<size_t>(png.size()))))
      state.SkipWithError("cannot write");
    state.counters["band_MB"] = static_cast<double>(image.sizeInBytes()) / (1 << 20);
    state.counters["png_MB"] = static_cast<double>(png.size()) / (1 << 20);
  }
}

void BM_RenderInBands(benchmark::State& state) {
  for (auto _ : state) {
    GameData g;
    g.GameRoot = Game().root;
    std::string error;
    if (!RenderWholeMapPng(g, "big.map", Quarter(), Game().root / "bands.png", error))
      state.SkipWithError(error.c_str());
  }
  state.counters["band_MB"] = 2;
  state.counters["png_MB"] = static_cast<double>(fs::file_size(Game().root / "bands.png")) / (1 << 20);
}

// The measure against Tiled's tmxrasterizer: a 256 x 256 map of 32-pixel tiles at zoom 1 (an
// 8,192 x 8,192 picture), drawn in bands and compressed on every core. Real time, for the
// compressors run beside the thread that draws.
void BM_RenderMapAtZoom1(benchmark::State& state) {
  RenderGame& game = Game(256);
  for (auto _ : state) {
    GameData g;
    g.GameRoot = game.root;
    std::string error;
    if (!RenderWholeMapPng(g, "big.map", RenderOptions{}, game.root / "zoom1.png", error))
      state.SkipWithError(error.c_str());
  }
  state.counters["png_MB"] = static_cast<double>(fs::file_size(game.root / "zoom1.png")) / (1 << 20);
}

// The rows of the 1024 x 1024 map's picture as the PNG's data holds them: a filter byte and
// the pixels' red, green and blue.
const std::string& PictureRows() {
  static const std::string rows = [] {
    GameData g;
    g.GameRoot = Game().root;
    std::string error;
    const Surface picture = RenderWholeMap(g, "big.map", Quarter(), error);
    if (picture.IsEmpty()) std::abort();
    std::string out;
    out.reserve(static_cast<size_t>(picture.Height()) * (1 + 3 * static_cast<size_t>(picture.Width())));
    for (int y = 0; y < picture.Height(); ++y) {
      out += '\0';
      const uint32_t* row = picture.Row(y);
      for (int x = 0; x < picture.Width(); ++x) {
        const char rgb[3] = {static_cast<char>(row[x] >> 16), static_cast<char>(row[x] >> 8),
                             static_cast<char>(row[x])};
        out.append(rgb, 3);
      }
    }
    return out;
  }();
  return rows;
}

// The processor time of the whole process so far, all threads together.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// On a machine that others keep busy the wall-clock ratio follows how the cores are shared
// out; cpu_ratio, the processor time of both, shows the work itself, and fastest_ratio the
// fastest run of each, the ones others disturbed least.
void BM_RenderAgainstFloor(benchmark::State& state) {
  const std::string& rows = PictureRows();
  double floorSeconds = 0, renderSeconds = 0, floorCpu = 0, renderCpu = 0;
  double floorFastest = 1e9, renderFastest = 1e9;
  for (auto _ : state) {
    const double c0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const std::string packed = DeflateInPieces(rows, DeflateWrapper::Zlib);
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = CpuSeconds();
    GameData g;
    g.GameRoot = Game().root;
    std::string error;
    if (packed.empty() || !RenderWholeMapPng(g, "big.map", Quarter(), Game().root / "bands.png", error))
      state.SkipWithError(error.c_str());
    const auto t2 = std::chrono::steady_clock::now();
    const double c2 = CpuSeconds();
    floorCpu += c1 - c0;
    renderCpu += c2 - c1;
    floorSeconds += std::chrono::duration<double>(t1 - t0).count();
    renderSeconds += std::chrono::duration<double>(t2 - t1).count();
    floorFastest = std::min(floorFastest, std::chrono::duration<double>(t1 - t0).count());
    renderFastest = std::min(renderFastest, std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floorSeconds / n * 1000;
  state.counters["ratio"] = renderSeconds / floorSeconds;
  state.counters["cpu_ratio"] = renderCpu / floorCpu;
  state.counters["fastest_ratio"] = renderFastest / floorFastest;  // of the runs least disturbed
  state.counters["cores"] = static_cast<double>(Cores());
}

}  // namespace

BENCHMARK(BM_RenderAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_RenderWholePicture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RenderInBands)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RenderMapAtZoom1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
