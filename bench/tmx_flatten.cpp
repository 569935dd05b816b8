// Merging layers on import: a 1024 x 1024 map of three tile layers, the top one flipped in
// places, imported with --flatten, should cost at most 5 times the plain import of the same map
// without the layer that needs merging (BM_ImportPlain); BM_TiledExportMap is Tiled's own
// `tiled --export-map` of the three-layer map, for the ratio against Tiled.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "BenchFolder.h"
#include "OffscreenBenchMain.h"
#include "gamedata/SafeFile.h"
#include "tmx/TmxImport.h"
#include "tmx/TmxPictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 1024;

fs::path TempFolder() { return BenchFolder("flatten"); }

// The maps beside their tileset: 64 tiles of 16 x 16, the upper half with transparent parts.
struct Maps {
  fs::path dir = TempFolder();
  Maps() {
    QImage tiles(128, 128, QImage::Format_ARGB32);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x)
        tiles.setPixel(x, y, y >= 64 && (x + y) % 3 == 0 ? 0u : 0xFF000000u | static_cast<QRgb>(x * 0x020301 + y * 0x010203));
    Write("t.png", PngBytes(tiles));
    std::mt19937 rng(11);
    std::string ground, middle, top;
    for (int i = 0; i < kSide * kSide; ++i) {
      const char* sep = i ? "," : "";
      ground += sep + std::to_string(1 + rng() % 16);
      middle += sep + std::to_string(i % 7 == 0 ? 33 + rng() % 8 : 0);
      // Flipped in places: one cell in 13 shows its tile mirrored or turned.
      const uint32_t flip = i % 13 == 0 ? (rng() % 2 ? 0x80000000u : 0x20000000u) : 0;
      top += sep + std::to_string(i % 5 == 0 ? (41 + rng() % 8) | flip : 0);
    }
    const std::string head =
        R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" orientation="orthogonal" renderorder="right-down" width=")" +
        std::to_string(kSide) + R"(" height=")" + std::to_string(kSide) +
        R"(" tilewidth="16" tileheight="16" infinite="0"><tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="64" columns="8"><image source="t.png" width="128" height="128"/></tileset>)";
    const auto layer = [](const char* name, const std::string& csv) {
      return std::string(R"(<layer name=")") + name + R"(" width=")" + std::to_string(kSide) + R"(" height=")" +
             std::to_string(kSide) + R"("><data encoding="csv">)" + csv + "</data></layer>";
    };
    Write("drei.tmx", head + layer("Boden", ground) + layer("Mitte", middle) + layer("Oben", top) + "</map>");
    Write("zwei.tmx", head + layer("Boden", ground) + layer("Mitte", middle) + "</map>");
  }
  ~Maps() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const char* name, const std::string& bytes) const {
    if (!WriteFileAtomic(dir / name, bytes)) std::abort();
  }
};

const Maps& TheMaps() {
  static const Maps maps;
  return maps;
}

void Import(benchmark::State& state, const char* map, bool flatten) {
  const Maps& maps = TheMaps();
  const fs::path target = TempFolder();
  TmxImportOptions options;
  options.flatten = flatten;
  for (auto _ : state) {
    // Into an empty game each time, so that every asset is really written.
    state.PauseTiming();
    fs::remove_all(target);
    fs::create_directories(target);
    state.ResumeTiming();
    TmxImportReport report;
    std::string error;
    if (!ImportTmx(target, maps.dir / map, "karte", options, report, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
  }
  fs::remove_all(target);
}

void BM_ImportPlain(benchmark::State& state) { Import(state, "zwei.tmx", false); }
BENCHMARK(BM_ImportPlain)->Unit(benchmark::kMillisecond);

void BM_ImportFlatten(benchmark::State& state) { Import(state, "drei.tmx", true); }
BENCHMARK(BM_ImportFlatten)->Unit(benchmark::kMillisecond);

void BM_TiledExportMap(benchmark::State& state) {
  const Maps& maps = TheMaps();
  for (auto _ : state) {
    QProcess p;
    p.start("tiled", {"--export-map", QString::fromStdString((maps.dir / "drei.tmx").string()),
                      QString::fromStdString((maps.dir / "tiled.tmx").string())});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
      state.SkipWithError("tiled --export-map failed");
      break;
    }
  }
}
BENCHMARK(BM_TiledExportMap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
