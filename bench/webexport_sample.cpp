// The web export of the sample game (at most 2 s): reading and checking the game, its pictures
// through the desktop's loader into PNG, its MIDI music rendered to Ogg, the pack and the files
// written; against packing the same files as they are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gamedata/GamePack.h"
#include "gamedata/Overlay.h"
#include "gamedata/SafeFile.h"
#include "webexport/WebExport.h"
#include "webexport/WebPack.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia";

void BM_ExportSampleGame(benchmark::State& state) {
  TempOverlay temp;
  // A stand-in engine: copying the real one is a few hundred kilobytes more.
  fs::create_directories(temp.path() / "engine");
  for (const char* f : {"index.html", "page.js", "page.css", "zarvenia.js", "zarvenia.wasm"})
    WriteFileAtomic(temp.path() / "engine" / f, f);
  WriteFileAtomic(temp.path() / "font.ttf", std::string(750000, 'f'));
  WriteFileAtomic(temp.path() / "LICENSE", "licence");
  WebExportOptions o;
  o.Game = kSample;
  o.Out = temp.path() / "out";
  o.EngineFolder = temp.path() / "engine";
  o.FontFile = temp.path() / "font.ttf";
  o.FontLicence = temp.path() / "LICENSE";
  for (auto _ : state) {
    const std::string why = ExportWeb(o);
    if (!why.empty()) state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_ExportSampleGame)->Unit(benchmark::kMillisecond);

// The floor: every file of the game read and packed as it is, without decoding or rendering.
void BM_PackFilesAsTheyAre(benchmark::State& state) {
  for (auto _ : state) {
    GamePack pack;
    for (const auto& e : fs::recursive_directory_iterator(kSample)) {
      if (!e.is_regular_file()) continue;
      std::string bytes;
      ReadWholeFile(e.path(), bytes);
      pack.Files.push_back({e.path().lexically_relative(kSample).generic_string(), std::move(bytes)});
    }
    benchmark::DoNotOptimize(WriteGamePack(pack));
  }
}
BENCHMARK(BM_PackFilesAsTheyAre)->Unit(benchmark::kMillisecond);

}  // namespace
