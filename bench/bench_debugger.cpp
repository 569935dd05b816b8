// The step-through run's start cost against the size of the game folder: making the run,
// starting the script and running its first line. Nothing of the folder is copied, so
// BM_DebuggerStart/1024 (the sample game plus 1 GB of large files) must cost at most 1.5 times
// BM_DebuggerStart/0 (the sample game alone).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/AssetFiles.h"
#include "gamedata/GameFolder.h"
#include "gamedata/ScriptLibrary.h"
#include "script/Debugger.h"
#include "script/Game.h"

namespace fs = std::filesystem;

namespace {

class SilentPlayer : public DebugPlayer {
 public:
  void Message(const std::string&) override {}
  std::string TextInput(const std::string&, const std::string&) override { return {}; }
  int Choose(const std::string&, const std::vector<std::string>&, bool) override { return -1; }
};

// The sample game the build puts beside the executables.
fs::path SampleGame() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path sample = exe.parent_path() / "games" / "zarvenia";
  if (ec || !fs::exists(sample / "autoexec.skr")) {
    std::fprintf(stderr, "bench_debugger: no sample game at %s\n", sample.c_str());
    std::abort();
  }
  return sample;
}

// A copy of the sample game in a temporary folder, with megabytes of extra films: sparse files
// of 64 MB each, which cost no disk space but are as large as any file to whoever copies them.
struct BigGame {
  fs::path root;
  explicit BigGame(int megabytes) {
    char tmpl[] = "/tmp/zv-bench-debug-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    root = fs::path(tmpl) / "spiel";
    fs::copy(SampleGame(), root, fs::copy_options::recursive);
    fs::create_directories(root / "filme");
    for (int i = 0; i * 64 < megabytes; ++i) {
      const fs::path file = root / "filme" / ("teil" + std::to_string(i) + ".bmp");
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::ftruncate(fd, off_t{64} << 20) != 0) std::abort();
      ::close(fd);
    }
  }
  ~BigGame() { fs::remove_all(root.parent_path()); }
};

void BM_DebuggerStart(benchmark::State& state) {
  const BigGame game(static_cast<int>(state.range(0)));
  // The editor's session as script mode has it: the file lists, items, characters, scripts.
  Game source;
  source.GameRoot = game.root;
  FillFileLists(source);
  LoadItems(source);
  LoadCharacters(source);
  RebuildScriptsFromList(source);
  std::string text;
  if (!ReadAssetFile(source.GameRoot, "autoexec.skr", text)) std::abort();
  SilentPlayer player;
  for (auto _ : state) {
    ScriptDebugger d(source, player);
    d.Start("autoexec.skr", text);
    d.Step();
    benchmark::DoNotOptimize(d.CurrentLine());
  }
  std::error_code ec;
  uintmax_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(game.root, ec))
    if (e.is_regular_file(ec)) bytes += e.file_size(ec);
  state.counters["folder_MB"] = static_cast<double>(bytes >> 20);
}

}  // namespace

BENCHMARK(BM_DebuggerStart)->Arg(0)->Arg(1024)->Unit(benchmark::kMicrosecond);
