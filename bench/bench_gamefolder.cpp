// Listing a game folder and loading its scripts, for trees of growing depth: the cost must
// grow with the number of entries, not with the depth. BM_ListDeepFolder/1000 should cost at
// most 14 times BM_ListDeepFolder/100 (a tree ten times the size); likewise the scripts.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "gamedata/GameFolder.h"
#include "gamedata/ScriptLibrary.h"

namespace fs = std::filesystem;

namespace {

// A game whose folders nest levels deep, "Ebene" in "Ebene", each holding one file (a map or a
// script). The file's asset name carries its whole path, so the names alone grow with the
// square of the depth; the walk itself must not.
struct DeepGame {
  fs::path root;
  DeepGame(int levels, const char* file) {
    char tmpl[] = "/tmp/zv-bench-deep-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    root = tmpl;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(::openat(fd, "autoexec.skr", O_WRONLY | O_CREAT, 0644));
    for (int i = 0; i < levels && fd >= 0; ++i) {
      ::mkdirat(fd, "Ebene", 0755);
      int sub = ::openat(fd, "Ebene", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = sub;
      int f = ::openat(fd, file, O_WRONLY | O_CREAT, 0644);
      [[maybe_unused]] ssize_t n = ::write(f, "BEGIN\r\nEND\r\n", 12);
      ::close(f);
    }
    if (fd >= 0) ::close(fd);
  }
  ~DeepGame() {
    // Deeper than a path can name: rm walks it relative to each folder.
    [[maybe_unused]] int r = std::system(("rm -rf '" + root.string() + "'").c_str());
  }
};

DeepGame& Game(int levels, const char* file) {
  static std::map<std::pair<int, std::string>, std::unique_ptr<DeepGame>> games;
  auto& g = games[{levels, file}];
  if (!g) g = std::make_unique<DeepGame>(levels, file);
  return *g;
}

void BM_ListDeepFolder(benchmark::State& state) {
  DeepGame& game = Game(static_cast<int>(state.range(0)), "karte.map");
  for (auto _ : state) {
    GameData g;
    g.GameRoot = game.root;
    FillFileLists(g, ".");
    if (g.MapList.Count() != state.range(0)) state.SkipWithError("not every map listed");
  }
}

void BM_LoadDeepScripts(benchmark::State& state) {
  DeepGame& game = Game(static_cast<int>(state.range(0)), "szene.skr");
  for (auto _ : state) {
    GameData g;
    g.GameRoot = game.root;
    if (!LoadScripts(g) || g.ScriptCount() != state.range(0) + 1) state.SkipWithError("not every script loaded");
  }
}

}  // namespace

BENCHMARK(BM_ListDeepFolder)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDeepScripts)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
