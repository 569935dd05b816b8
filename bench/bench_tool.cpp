// zarvenia-tool as a program (from the folder this benchmark lies in) on games made for it.
// - BM_CheckDeepGame: check of a game whose folders nest levels deep, a map in each level
//   naming a tileset at the top. The cost must grow with the length of the names, not with the
//   depth times it: /1000 should cost at most 14 times /100.
// - BM_DumpMap and BM_ResaveMap: a 2,048 x 2,048 map (113 MB of JSON). The dump should take
//   at most 3 times the resave, and its memory (max_rss_MB) must not grow with the map.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

void WriteAt(int dir, const char* name, const std::string& bytes) {
  int f = ::openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  [[maybe_unused]] ssize_t n = ::write(f, bytes.data(), bytes.size());
  ::close(f);
}

// A new game folder below /tmp named after tmpl (ending in XXXXXX), with its autoexec script
// and a tileset "gras.tle" of one 8 x 8 tile; returns the folder opened.
int NewGame(std::string tmpl, fs::path& root) {
  if (!mkdtemp(tmpl.data())) std::abort();
  root = tmpl;
  int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
  WriteAt(fd, "autoexec.skr", "BEGIN\r\nEND");
  WriteAt(fd, "gras.bmp", "BM");
  static const char tileset[] = "\x01\x08gras.bmp\x08\0\x08\0\0\0\0\0\x01\0";
  WriteAt(fd, "gras.tle", std::string(tileset, sizeof tileset - 1));
  return fd;
}

struct DeepGame {
  fs::path root;
  explicit DeepGame(int levels) {
    int fd = NewGame("/tmp/zv-bench-check-XXXXXX", root);
    // A map of one cell on the tileset, without doodads.
    static const char cells[] = "\x01\x08gras.tle\0\x01\0\x01\0\x01\0\0\0\0\0\0\0";
    const std::string map(cells, sizeof cells - 1);
    for (int i = 0; i < levels && fd >= 0; ++i) {
      ::mkdirat(fd, "Ebene", 0755);
      int sub = ::openat(fd, "Ebene", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = sub;
      WriteAt(fd, "karte.map", map);
    }
    if (fd >= 0) ::close(fd);
  }
  ~DeepGame() {
    // Deeper than a path can name: rm walks it relative to each folder.
    [[maybe_unused]] int r = std::system(("rm -rf '" + root.string() + "'").c_str());
  }
};

fs::path Tool() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path() / "zarvenia-tool";
}

void BM_CheckDeepGame(benchmark::State& state) {
  static std::map<int, std::unique_ptr<DeepGame>> games;
  auto& game = games[static_cast<int>(state.range(0))];
  if (!game) game = std::make_unique<DeepGame>(static_cast<int>(state.range(0)));
  const std::string command = "'" + Tool().string() + "' check '" + game->root.string() + "' >/dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("the check failed");
}

// A game with one size x size map of one tile's cells, every seventh cell with a doodad.
struct MapGame {
  fs::path root;
  explicit MapGame(int size) {
    int fd = NewGame("/tmp/zv-bench-dump-XXXXXX", root);
    static const char head[] = "\x01\x08gras.tle\0";
    std::string map(head, sizeof head - 1);
    map += static_cast<char>(size & 0xFF);
    map += static_cast<char>(size >> 8);
    map += map.substr(map.size() - 2);
    std::string doodads;
    for (int i = 0; i < size * size; ++i) {
      map += static_cast<char>(1 + i % 50);
      map += '\0';
      if (i % 7 == 0) {
        const int x = i % size + 1, y = i / size + 1;
        const char record[6] = {static_cast<char>(x & 0xFF), static_cast<char>(x >> 8), static_cast<char>(y & 0xFF),
                                static_cast<char>(y >> 8), 1, 0};
        doodads.append(record, 6);
      }
    }
    map += doodads;
    map.append(6, '\0');
    WriteAt(fd, "gross.map", map);
    ::close(fd);
  }
  ~MapGame() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

MapGame& BigMap() {
  static MapGame game(2048);
  return game;
}

// Runs the tool with its output thrown away; the peak memory of the runs in max_rss_MB.
void RunTool(benchmark::State& state, const std::string& command, const fs::path& game, const char* name) {
  long maxKb = 0;
  for (auto _ : state) {
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      const std::string tool = Tool().string(), where = game.string();
      ::execl(tool.c_str(), tool.c_str(), command.c_str(), where.c_str(), name, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the tool failed");
    maxKb = std::max(maxKb, usage.ru_maxrss);
  }
  state.counters["max_rss_MB"] = static_cast<double>(maxKb) / 1024;
}

void BM_ResaveMap(benchmark::State& state) { RunTool(state, "resave", BigMap().root, "gross.map"); }
void BM_DumpMap(benchmark::State& state) { RunTool(state, "dump", BigMap().root, "gross.map"); }

}  // namespace

BENCHMARK(BM_ResaveMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DumpMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckDeepGame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
