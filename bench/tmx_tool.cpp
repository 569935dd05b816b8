// export-tmx and import-tmx as programs (zarvenia-tool from the folder this benchmark lies in),
// each run beside its floors in the same iteration, so that one run prints the ratios:
// - time against `resave` of the map (goal: at most 1.5 times) and against `cp` of the TMX, a
//   plain copy of the file's bytes (vs_resave, vs_cp);
// - peak memory (rss_MB) against the TMX file's size (rss_per_tmx, goal: at most 2) and, for
//   an import, against the bytes it writes (rss_per_output, goal: about 2).
// Maps: 0 the 2048 x 2048 map with a doodad on every tenth cell (419,000 doodad objects), 1 a
// 4096 x 4096 map of one tile in CSV, 2 the same imported with --flatten.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "OffscreenBenchMain.h"
#include "BigTmxGame.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "tmx/TmxPictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 2048;
constexpr int kPlainSide = 4096;

fs::path Tool() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path() / "zarvenia-tool";
}

struct Run {
  double seconds = 0;
  long maxKb = 0;
  bool ok = false;
};

// One program run, its output thrown away: how long it took and its peak memory.
Run RunProgram(const std::vector<std::string>& argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.maxKb = usage.ru_maxrss;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// The big game (BigTmxGame.h) and its TMX export; and a TMX of the plain 4096 x 4096 map
// beside its one tile's picture.
struct Games {
  fs::path game = BenchFolder("tmxtool");
  fs::path tmx = BenchFolder("tmxtool");
  Games() {
    WriteBigTmxGame(game, kSide);
    if (!RunProgram({Tool().string(), "export-tmx", game.string(), "big.map", (tmx / "big.tmx").string()}).ok)
      std::abort();

    QImage one(16, 16, QImage::Format_RGB32);
    one.fill(0x336699);
    WriteBenchAsset(tmx, "t.png", PngBytes(one));
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" orientation="orthogonal" width=")" +
                       std::to_string(kPlainSide) + R"(" height=")" + std::to_string(kPlainSide) +
                       R"(" tilewidth="16" tileheight="16" infinite="0"><tileset firstgid="1" name="t" tilewidth="16" )"
                       R"(tileheight="16" tilecount="1" columns="1"><image source="t.png" width="16" height="16"/>)"
                       R"(</tileset><layer name="L" width=")" +
                       std::to_string(kPlainSide) + R"(" height=")" + std::to_string(kPlainSide) +
                       R"("><data encoding="csv">)";
    text.reserve(text.size() + 2 * static_cast<size_t>(kPlainSide) * kPlainSide + 64);
    for (size_t i = 0; i < static_cast<size_t>(kPlainSide) * kPlainSide; ++i) text += i ? ",1" : "1";
    text += "</data></layer></map>";
    WriteBenchAsset(tmx, "plain.tmx", text);
  }
  ~Games() {
    std::error_code ec;
    fs::remove_all(game, ec);
    fs::remove_all(tmx, ec);
  }
};

Games& TheGames() {
  static Games games;
  return games;
}

double Megabytes(uintmax_t bytes) { return static_cast<double>(bytes) / (1024 * 1024); }

// The ratios of the subject's runs against the floors' runs of the same iterations.
struct Tally {
  double subject = 0, resave = 0, copy = 0;
  long maxKb = 0;
  void Report(benchmark::State& state, uintmax_t tmxBytes, uintmax_t outputBytes) const {
    state.counters["vs_resave"] = subject / resave;
    state.counters["vs_cp"] = subject / copy;
    state.counters["rss_MB"] = static_cast<double>(maxKb) / 1024;
    state.counters["tmx_MB"] = Megabytes(tmxBytes);
    state.counters["rss_per_tmx"] = static_cast<double>(maxKb) / 1024 / Megabytes(tmxBytes);
    if (outputBytes) {
      state.counters["output_MB"] = Megabytes(outputBytes);
      state.counters["rss_per_output"] = static_cast<double>(maxKb) / 1024 / Megabytes(outputBytes);
    }
  }
};

void Floors(benchmark::State& state, Tally& t, const fs::path& tmx, const fs::path& game, const char* map) {
  const Run copy = RunProgram({"/bin/cp", tmx.string(), (tmx.parent_path() / "copy.tmx").string()});
  const Run resave = RunProgram({Tool().string(), "resave", game.string(), map});
  if (!copy.ok || !resave.ok) state.SkipWithError("a floor failed");
  t.copy += copy.seconds;
  t.resave += resave.seconds;
}

void BM_ExportTmxTool(benchmark::State& state) {
  const Games& games = TheGames();
  const fs::path out = BenchFolder("tmxtool");
  const fs::path tmx = games.tmx / "big.tmx";
  Tally t;
  for (auto _ : state) {
    // Into an empty folder each time: a file there already would be kept aside until the
    // batch is in place.
    fs::remove_all(out);
    Floors(state, t, tmx, games.game, "big.map");
    const Run r = RunProgram({Tool().string(), "export-tmx", games.game.string(), "big.map", (out / "big.tmx").string()});
    if (!r.ok) state.SkipWithError("export-tmx failed");
    t.subject += r.seconds;
    t.maxKb = std::max(t.maxKb, r.maxKb);
    state.SetIterationTime(r.seconds);
  }
  t.Report(state, fs::file_size(out / "big.tmx"), 0);
  fs::remove_all(out);
}
BENCHMARK(BM_ExportTmxTool)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ImportTmxTool(benchmark::State& state) {
  const Games& games = TheGames();
  const bool plain = state.range(0) >= 1, flatten = state.range(0) == 2;
  const fs::path tmx = games.tmx / (plain ? "plain.tmx" : "big.tmx");
  const fs::path target = BenchFolder("tmxtool");
  Tally t;
  uintmax_t output = 0;
  for (auto _ : state) {
    // Into an empty game each time, so that every asset is really written.
    fs::remove_all(target);
    fs::create_directories(target);
    WriteBenchAsset(target, "autoexec.skr", "BEGIN\r\nEND");
    std::vector<std::string> args{Tool().string(), "import-tmx", target.string(), tmx.string(), "karte"};
    if (flatten) args.push_back("--flatten");
    const Run r = RunProgram(args);
    if (!r.ok) state.SkipWithError("import-tmx failed");
    t.subject += r.seconds;
    t.maxKb = std::max(t.maxKb, r.maxKb);
    state.SetIterationTime(r.seconds);
    output = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(target))
      if (e.is_regular_file() && e.path().filename() != "autoexec.skr") output += e.file_size();
    Floors(state, t, tmx, target, "karte.map");
  }
  t.Report(state, fs::file_size(tmx), output);
  state.SetLabel(flatten ? "4096 x 4096, --flatten" : plain ? "4096 x 4096" : "2048 x 2048 with doodads");
  fs::remove_all(target);
}
BENCHMARK(BM_ImportTmxTool)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
