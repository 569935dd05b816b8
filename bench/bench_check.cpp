// zarvenia-tool check of a game whose folders nest levels deep, a map in each level naming a
// tileset at the top: the cost must grow with the length of the names, not with the depth
// times it. BM_CheckDeepGame/1000 should cost at most 14 times BM_CheckDeepGame/100. The tool
// is run as a program, from the folder this benchmark lies in.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

struct DeepGame {
  fs::path root;
  explicit DeepGame(int levels) {
    char tmpl[] = "/tmp/zv-bench-check-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    root = tmpl;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    WriteAt(fd, "autoexec.skr", "BEGIN\r\nEND");
    WriteAt(fd, "gras.bmp", "BM");
    // A tileset of one 8 x 8 tile; a map of one cell on it, without doodads.
    static const char tileset[] = "\x01\x08gras.bmp\x08\0\x08\0\0\0\0\0\x01\0";
    static const char cells[] = "\x01\x08gras.tle\0\x01\0\x01\0\x01\0\0\0\0\0\0\0";
    WriteAt(fd, "gras.tle", std::string(tileset, sizeof tileset - 1));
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

}  // namespace

BENCHMARK(BM_CheckDeepGame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
