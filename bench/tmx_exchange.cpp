// Export and import of a 2048 x 2048 map as TMX against resaving the same map: each should
// cost at most 3 times BM_ResaveMap (read, decode and save the .map with the editor's saver).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameFolder.h"
#include "BenchFolder.h"
#include "OffscreenBenchMain.h"
#include "BigTmxGame.h"
#include "gamedata/SafeFile.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxImport.h"
#include "tmx/TmxPictures.h"

namespace fs = std::filesystem;

namespace {

// Game() builds one BigGame in a temporary folder on first use and the benchmarks share it, so its
// assets are generated once. The resave writes its map back into that folder, while exports and
// imports go to folders of their own, removed at the end. The import, read and build benchmarks
// first export a TMX file outside the timed loop and then work from it. A failed load, save or
// conversion aborts the program, so no time is reported for work that did not happen.
constexpr int kSide = 2048;

fs::path TempFolder() { return BenchFolder("tmx"); }

// A game with the big map, and the same tiles without doodads: what the tile layer alone costs.
struct BigGame {
  fs::path root = TempFolder();
  BigGame() {
    GameData g = WriteBigTmxGame(root, kSide);
    for (auto& c : g.MapCells.cells) c.Doodad = 0;
    g.DoodadSetName = "";
    WriteBenchAsset(root, "bare.map", EncodeMap(g));
  }
  ~BigGame() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// BM_ResaveMap and BM_BuildTmxAssets take the index into this table as their argument 0, the
// benchmarks registered through Encodings as their argument 1.
const char* const kMaps[] = {"big.map", "bare.map"};

// Only the root is set in g, so loading the map from disk is part of the cost when this runs
// inside a timed loop.
void Export(const BigGame& game, const fs::path& out, LayerEncoding e, const char* map = "big.map") {
  GameData g;
  g.GameRoot = game.root;
  TmxExportOptions o;
  o.encoding = e;
  std::vector<fs::path> written;
  std::string error;
  if (!ExportTmx(g, map, out, o, written, error)) std::abort();
}

BigGame& Game() {
  static BigGame game;
  return game;
}

// Argument 1 of each benchmark: 0 the map with a doodad on every tenth cell, 1 without doodads.
void BM_ResaveMap(benchmark::State& state) {
  const BigGame& game = Game();
  const char* map = kMaps[state.range(0)];
  for (auto _ : state) {
    GameData g;
    g.GameRoot = game.root;
    std::string bytes;
    if (!ReadAssetFile(game.root, map, bytes) || !DecodeMap(g, bytes, true)) std::abort();
    // SaveMap is given no name of its own, so the map's name has to be in g before the call.
    g.MapName = map;
    if (!SaveMap(g)) std::abort();
  }
  state.SetLabel(map);
}
BENCHMARK(BM_ResaveMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportTmx(benchmark::State& state) {
  const BigGame& game = Game();
  const fs::path out = TempFolder();
  const LayerEncoding e = static_cast<LayerEncoding>(state.range(0));
  const char* map = kMaps[state.range(1)];
  for (auto _ : state) Export(game, out / "big.tmx", e, map);
  state.SetLabel(EncodingAttribute(e) + std::string(" ") + CompressionAttribute(e) + " " + map);
  fs::remove_all(out);
}
// Argument 0 of the TMX benchmarks: the layer encoding.
void Encodings(benchmark::internal::Benchmark* b) {
  // Gives eight runs for each benchmark: the four encodings with the doodad map, then the same
  // four with the bare one.
  for (int map : {0, 1})
    for (LayerEncoding e : {LayerEncoding::Csv, LayerEncoding::Zlib, LayerEncoding::Gzip, LayerEncoding::Zstd})
      b->Args({static_cast<int>(e), map});
}
BENCHMARK(BM_ExportTmx)->Apply(Encodings)->Unit(benchmark::kMillisecond);

void BM_ImportTmx(benchmark::State& state) {
  const BigGame& game = Game();
  const fs::path out = TempFolder();
  const LayerEncoding e = static_cast<LayerEncoding>(state.range(0));
  const char* map = kMaps[state.range(1)];
  Export(game, out / "big.tmx", e, map);
  const fs::path target = TempFolder();
  for (auto _ : state) {
    // Into an empty game each time, so that every asset is really written.
    state.PauseTiming();
    fs::remove_all(target);
    fs::create_directories(target);
    state.ResumeTiming();
    std::vector<std::string> written, unchanged;
    std::string error;
    if (!ImportTmx(target, out / "big.tmx", "big", {}, written, unchanged, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
  }
  state.SetLabel(EncodingAttribute(e) + std::string(" ") + CompressionAttribute(e) + " " + map);
  fs::remove_all(out);
  fs::remove_all(target);
}
BENCHMARK(BM_ImportTmx)->Apply(Encodings)->Unit(benchmark::kMillisecond);

// The two halves of an import, to see where its time goes: reading the TMX into a document
// (file, XML and layer data), and building the assets from it (pictures, records).
void BM_ReadTmxDocument(benchmark::State& state) {
  const BigGame& game = Game();
  const fs::path out = TempFolder();
  const LayerEncoding e = static_cast<LayerEncoding>(state.range(0));
  const char* map = kMaps[state.range(1)];
  Export(game, out / "big.tmx", e, map);
  const TmxFileSource files = [](const std::string& path, std::string& bytes) { return ReadWholeFile(path, bytes); };
  for (auto _ : state) {
    std::string xml, error;
    TmxDocument doc;
    // The operands of || run from left to right, so xml is filled before it is moved from. The
    // move uses the string up, so each pass has to read the file again.
    if (!ReadWholeFile(out / "big.tmx", xml) || !ReadTmxDocument(std::move(xml), out.string(), files, doc, error))
      std::abort();
  }
  state.SetLabel(EncodingAttribute(e) + std::string(" ") + CompressionAttribute(e) + " " + map);
  fs::remove_all(out);
}
BENCHMARK(BM_ReadTmxDocument)->Apply(Encodings)->Unit(benchmark::kMillisecond);

void BM_BuildTmxAssets(benchmark::State& state) {
  const BigGame& game = Game();
  const fs::path out = TempFolder();
  const char* map = kMaps[state.range(0)];
  Export(game, out / "big.tmx", LayerEncoding::Csv, map);
  const TmxFileSource files = [](const std::string& path, std::string& bytes) { return ReadWholeFile(path, bytes); };
  std::string xml, error;
  TmxDocument doc;
  if (!ReadWholeFile(out / "big.tmx", xml) || !ReadTmxDocument(std::move(xml), out.string(), files, doc, error))
    std::abort();
  // The document was read once, before the loop, so decoding the layers is not timed and one
  // encoding is enough.
  for (auto _ : state) {
    TmxImportedAssets a;
    if (!BuildTmxAssets(doc, "big", a, error)) std::abort();
  }
  state.SetLabel(map);
  fs::remove_all(out);
}
BENCHMARK(BM_BuildTmxAssets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
