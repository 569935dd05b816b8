// The game loop's costs: a step with 200 NPCs under movement orders (at most 50 us), ten minutes
// of game time on the sample game headless (under 1 s), and the start of a play on a game
// folder of 1 GB against the sample game (within 1.5 times).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "gamedata/AssetFiles.h"
#include "play/HeadlessPlay.h"
#include "play/InputScript.h"
#include "play/PlaySession.h"
#include "script/Game.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia";

struct TempFolder {
  fs::path path;
  TempFolder() {
    char tmpl[] = "/tmp/zv-bench-play-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    path = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A 100 by 100 map with 200 NPCs, each under an order to walk 2000 cells, back and forth in
// columns, so that every step moves all of them.
void MakeCrowd(const fs::path& root) {
  GameData d;
  d.TilesetBitmap = "t.bmp";
  d.TileWidth = d.TileHeight = 32;
  d.Tiles.Add(Tile{0, 0, 1});
  d.TilesetName = "t.tle";
  d.DoodadSetName = "";
  d.MapWidth = d.MapHeight = 100;
  d.MapCells.Reset(100, 100);
  for (MapCell& c : d.MapCells.cells) c.Tile = 1;
  Character c;
  c.Name = "Wanderer";
  c.HP = c.MaxHP = 10;
  c.DooDown = 1;
  d.Characters.Add(c);
  Write(root / "t.tle", EncodeTileset(d));
  Write(root / "m.map", EncodeMap(d));
  Write(root / "chars.dat", EncodeCharacters(d));
  Write(root / "items.dat", EncodeItems(d));
  std::string s = "BEGIN\r\nLOADMAP \"m.map\"\\ALLES\r\nADDCHARACTER 1\r\nSETPOS 50\\50\r\n";
  for (int n = 1; n <= 200; ++n) {
    const std::string k = std::to_string(n);
    s += "ADDNPC 1\r\nCHANGE NPC\\" + k + "\\POS_X\\" + std::to_string(n % 100 + 1) +
         "\r\nCHANGE NPC\\" + k + "\\POS_Y\\" + std::to_string(n / 100 + 1) + "\r\n";
    s += "SETACTOR " + k + "\\[down]\\2000\\" + std::to_string(2 + n % 5) + "\\" +
         (n % 3 == 0 ? "jump" : n % 3 == 1 ? "walk" : "step") + "\r\n";
  }
  Write(root / "autoexec.skr", s + "END\r\n");
}

// The crowd's game, started.
struct Crowd {
  TempFolder game, overlay;
  std::unique_ptr<PlaySession> session;
  explicit Crowd(benchmark::State& state) {
    MakeCrowd(game.path);
    PlayOptions o;
    o.GameFolder = game.path;
    o.Overlay = overlay.path;
    session = std::make_unique<PlaySession>(o);
    std::string error;
    if (!session->Start(error)) state.SkipWithError(error.c_str());
  }
};

void BM_StepWith200MovingNpcs(benchmark::State& state) {
  Crowd crowd(state);
  PlaySession& s = *crowd.session;
  s.Step();
  int64_t n = 0;
  for (auto _ : state) {
    s.Step();
    benchmark::DoNotOptimize(s.World().Npcs[200].Y);
    // Orders end after their 2000 cells; long runs give them new ones.
    if (++n % 20000 == 0) {
      state.PauseTiming();
      for (int k = 1; k <= s.World().NpcCount(); ++k) {
        MoveOrder& m = s.World().Npcs[k].Move;
        if (!m.Active) m.Active = true, m.Remaining = 2000, m.Direction = 3 - (m.Direction == 2);
      }
      state.ResumeTiming();
    }
  }
  int moving = 0;
  for (int k = 1; k <= s.World().NpcCount(); ++k) moving += s.World().Npcs[k].Move.Active;
  if (moving < 150) state.SkipWithError("the orders ended");
}
BENCHMARK(BM_StepWith200MovingNpcs)->Unit(benchmark::kMicrosecond);

// The same step with the Scene built each time, as the play window does per frame.
void BM_StepAndSceneWith200MovingNpcs(benchmark::State& state) {
  Crowd crowd(state);
  PlaySession& s = *crowd.session;
  for (auto _ : state) {
    s.Step();
    benchmark::DoNotOptimize(s.CurrentScene().Figures.size());
  }
}
BENCHMARK(BM_StepAndSceneWith200MovingNpcs)->Unit(benchmark::kMicrosecond);

// Ten minutes of game time: the walkthrough to the end of the quest, then idling.
void BM_TenMinutesOfTheSampleGame(benchmark::State& state) {
  const std::string walk =
      ReadAll(fs::path(ZV_SOURCE_DIR) / "tests" / "play" / "zarvenia_walkthrough.txt");
  InputScript in;
  std::string error;
  if (!in.Parse(walk, error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    TempFolder overlay;
    PlayOptions o;
    o.GameFolder = kSample;
    o.Overlay = overlay.path;
    PlaySession s(o);
    if (!s.Start(error)) state.SkipWithError(error.c_str());
    HeadlessPlay p(s, in);
    HeadlessLimits l;
    l.MaxSteps = 60000;
    p.Run(l);
    if (s.World().ScriptVars[1].Value.num != 3) state.SkipWithError("the quest was not done");
    if (s.StepCount() != 60000) state.SkipWithError("the play ended early");
  }
}
BENCHMARK(BM_TenMinutesOfTheSampleGame)->Unit(benchmark::kMillisecond);

// The start of a play (loading the game afresh and running autoexec.skr up to its first wait)
// on a copy of the sample game, and on the same copy with 1 GB of further files beside it.
void BM_PlayStart(benchmark::State& state) {
  TempFolder game, overlay;
  fs::copy(kSample, game.path, fs::copy_options::recursive);
  if (state.range(0)) {
    // Sparse files: a gigabyte in the folder's size without writing it.
    for (int i = 0; i < 4; ++i) {
      const fs::path p = game.path / "filme" / ("intro" + std::to_string(i) + ".avi");
      fs::create_directories(p.parent_path());
      const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd < 0 || ::ftruncate(fd, 256LL << 20) != 0) state.SkipWithError("no sparse file");
      ::close(fd);
    }
  }
  std::string error;
  for (auto _ : state) {
    PlayOptions o;
    o.GameFolder = game.path;
    o.Overlay = overlay.path;
    PlaySession s(o);
    if (!s.Start(error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(s.RunActive());
  }
  state.SetLabel(state.range(0) ? "sample game + 1 GB" : "sample game");
}
BENCHMARK(BM_PlayStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
