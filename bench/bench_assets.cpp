// Loading and saving a large map and tileset, against reading and writing the same bytes.
// Compare BM_LoadMap with BM_PlainReadMapBytes (the floor: one read into a buffer that is
// there already) and BM_SaveMap with BM_WriteMapBytes (likewise for the tileset): a map load
// should cost at most 3 times the plain read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "gamedata/AssetFiles.h"
#include "gamedata/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// A game folder with a 1024x1024 map (every tenth cell with a doodad) on a 4096-tile tileset.
struct BigGame {
  fs::path root;
  GameData g;
  BigGame() {
    char tmpl[] = "/tmp/zv-bench-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    root = tmpl;
    g.GameRoot = root;
    std::mt19937 rng(7);
    g.TilesetName = "big.tle";
    g.TilesetBitmap = "big.bmp";
    g.TileWidth = g.TileHeight = 32;
    for (int i = 1; i <= 4096; ++i)
      g.Tiles.Add({static_cast<Integer>((i % 64) * 32), static_cast<Integer>((i / 64) * 32),
                   static_cast<Integer>(i % 7 == 0 ? i + 1 : i)});
    g.Tiles[4096].Anim = 4096;
    g.MapName = "big.map";
    g.DoodadSetName = "";
    g.MapWidth = g.MapHeight = 1024;
    g.MapCells.Reset(1024, 1024);
    for (MapCell& c : g.MapCells.cells) {
      c.Tile = static_cast<Integer>(1 + rng() % 4096);
      c.Doodad = rng() % 10 == 0 ? static_cast<Integer>(1 + rng() % 50) : 0;
    }
    if (!SaveTileset(g) || !SaveMap(g)) std::abort();
  }
  ~BigGame() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

BigGame& Game() {
  static BigGame game;
  return game;
}

void ReadBytes(benchmark::State& state, const char* file) {
  std::string bytes;
  for (auto _ : state) {
    if (!ReadWholeFile(Game().root / file, bytes)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_ReadMapBytes(benchmark::State& state) { ReadBytes(state, "big.map"); }

void BM_PlainReadMapBytes(benchmark::State& state) {
  const fs::path file = Game().root / "big.map";
  const size_t size = fs::file_size(file);
  std::unique_ptr<char[]> buffer(new char[size + 1]);
  for (auto _ : state) {
    int fd = ::open(file.c_str(), O_RDONLY);
    ssize_t n = ::read(fd, buffer.get(), size + 1);
    ::close(fd);
    if (n != static_cast<ssize_t>(size)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(buffer.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
void BM_ReadTilesetBytes(benchmark::State& state) { ReadBytes(state, "big.tle"); }

void BM_LoadMap(benchmark::State& state) {
  GameData g;
  g.GameRoot = Game().root;
  for (auto _ : state)
    if (!LoadMap(g, "big.map", false)) state.SkipWithError("load failed");
}

// The map's bytes already in memory: the decoding part of a load.
void BM_DecodeMap(benchmark::State& state) {
  std::string bytes = EncodeMap(Game().g);
  GameData g;
  for (auto _ : state)
    if (!DecodeMap(g, bytes, true)) state.SkipWithError("decode failed");
}

void BM_LoadTileset(benchmark::State& state) {
  GameData g;
  g.GameRoot = Game().root;
  for (auto _ : state)
    if (!LoadTileset(g, "big.tle")) state.SkipWithError("load failed");
}

void BM_EncodeMap(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeMap(Game().g).size());
}

// Writing the map's bytes atomically (temporary file, flush, rename): the floor of a save.
void BM_WriteMapBytes(benchmark::State& state) {
  std::string bytes = EncodeMap(Game().g);
  for (auto _ : state)
    if (!WriteFileAtomic(Game().root / "copy.map", bytes)) state.SkipWithError("write failed");
}

void BM_SaveMap(benchmark::State& state) {
  GameData& g = Game().g;
  for (auto _ : state)
    if (!SaveMap(g)) state.SkipWithError("save failed");
}

void BM_WriteTilesetBytes(benchmark::State& state) {
  std::string bytes = EncodeTileset(Game().g);
  for (auto _ : state)
    if (!WriteFileAtomic(Game().root / "copy.tle", bytes)) state.SkipWithError("write failed");
}

void BM_SaveTileset(benchmark::State& state) {
  GameData& g = Game().g;
  for (auto _ : state)
    if (!SaveTileset(g)) state.SkipWithError("save failed");
}

}  // namespace

BENCHMARK(BM_PlainReadMapBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMapBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMapBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTilesetBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTileset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteTilesetBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTileset)->Unit(benchmark::kMicrosecond);
