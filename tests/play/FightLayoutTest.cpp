// Where the fighters stand on the fight's map: never on a blocked cell, the party on the right,
// the enemies on the left, for small maps and for every fight of the sample game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "gamedata/AssetFiles.h"
#include "gamedata/Text.h"
#include "play/FightGround.h"
#include "play/FightLayout.h"
#include "PlayFixture.h"
#include "script/FightRules.h"
#include "script/Game.h"

using namespace playtest;
namespace fs = std::filesystem;

namespace {

// The cells the fighters' figures stand on, by NPC number (the slot): 1..6 the party, 7..12 the
// enemies. Taken while a member's menu is open: that member stands half a cell forward (left).
std::map<int, FightCell> Fighters(const Scene& sc, const Game& g, int tile) {
  EXPECT_EQ(sc.Dialog.Kind, WaitKind::FightMenu);
  const int forward = g.Party.Valid(sc.Fight.Turn) ? g.Party[sc.Fight.Turn].FighterSlot : 0;
  std::map<int, FightCell> r;
  for (const SceneFigure& f : sc.Figures)
    if (!f.IsPlayer && f.NpcIndex > 0)
      r[f.NpcIndex] = {(f.BaseX + (f.NpcIndex == forward ? tile / 2 : 0)) / tile + 1,
                       (f.BaseY + f.Lift) / tile};
  return r;
}

}  // namespace

TEST(FightLayout, NoFighterStandsOnABlockedCellOfASmallMapAndTheSidesFaceEachOther) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // '#' blocked, '.' open
    bool room;                      // open cells for everyone, on both halves
  };
  const std::string open20(20, '.'), trees20(20, '#');
  std::vector<std::string> field(15, open20), corridor(15, trees20), side(15, open20);
  corridor[9] = open20;
  for (std::string& r : side) std::fill(r.begin() + 10, r.end(), '#');
  // The edges of the open field are trees, as around a clearing.
  for (std::string* r : {&field.front(), &field.back()}) *r = trees20;
  const Case cases[] = {
      {"open field", field, true},
      {"trees everywhere but a corridor", corridor, true},
      {"the party's side fully blocked", side, true},
      {"a tiny map", {"....", "....", "...."}, true},
      {"a tinier map than there are fighters", {"#..", ".#."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    FixtureGame f(20, 15);
    // The fight's map has its own event map, which the game does not load.
    GameData arena = f.d;
    arena.MapName = arena.EventMapMapName = "arena.map";
    arena.MapWidth = static_cast<Integer>(w);
    arena.MapHeight = static_cast<Integer>(h);
    arena.MapCells.Reset(w, h);
    arena.EventCells.Reset(w, h);
    for (int y = 1; y <= h; ++y)
      for (int x = 1; x <= w; ++x) {
        arena.MapCells(x, y).Tile = 1;
        arena.EventCells(x, y).Walkable = c.rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] == '.';
      }
    f.dir.Write("arena.map", EncodeMap(arena));
    f.dir.Write("arena.evn", EncodeEventMap(arena));
    std::vector<std::string> lines, members = {"Alrik", "Brunhild", "Cora", "Dietmar", "Ede", "Frida"};
    for (size_t m = 0; m < members.size(); ++m) {
      f.AddCharacter(members[m], 20, 9);
      if (m > 0) lines.push_back("ADDCHARACTER " + std::to_string(m + 1));
    }
    const int wolf = f.AddCharacter("Wolf", 20, 1);  // waits: it has no weapon
    lines.push_back("FIGHTINIT \"arena.map\"");
    for (int e = 0; e < 6; ++e) lines.push_back("ADDENEMY " + std::to_string(wolf));
    lines.push_back("FIGHTSTART");
    f.Autoexec(1, 1, lines);
    auto s = f.Start();
    Play(*s, "wait 1500", 2000, false);
    const Scene& sc = s->CurrentScene();
    ASSERT_EQ(sc.Dialog.Kind, WaitKind::FightMenu);
    const std::map<int, FightCell> at = Fighters(sc, s->World(), 32);
    ASSERT_EQ(at.size(), 12u);
    std::set<std::pair<int, int>> cells;
    int partyLeft = w + 1, enemiesRight = 0;
    for (const auto& [npc, cell] : at) {
      SCOPED_TRACE("NPC " + std::to_string(npc) + " on " + std::to_string(cell.X) + "," +
                   std::to_string(cell.Y));
      ASSERT_TRUE(cell.X >= 1 && cell.X <= w && cell.Y >= 1 && cell.Y <= h);
      EXPECT_EQ(c.rows[static_cast<size_t>(cell.Y - 1)][static_cast<size_t>(cell.X - 1)], '.')
          << "on a blocked cell";
      cells.insert({cell.X, cell.Y});
      if (npc <= 6) partyLeft = std::min(partyLeft, cell.X);
      else enemiesRight = std::max(enemiesRight, cell.X);
    }
    if (c.room) {
      EXPECT_EQ(cells.size(), 12u) << "two fighters on one cell";
      EXPECT_GT(partyLeft, enemiesRight) << "the party stands right of the enemies";
    }
    // The world keeps the cells the fight rules give: scripts read them.
    EXPECT_EQ(s->World().Npcs[1].X, 19);
    EXPECT_EQ(s->World().Npcs[7].X, 2);
  }
}

TEST(FightLayout, TheSameFieldGivesTheSameCellsAndAnOpenFieldASideView) {
  std::vector<bool> open(20 * 15, true);
  const FightGround ground(20, 15, open);
  const std::vector<FightCell> cells = LayOutFighters(ground, 12);
  EXPECT_EQ(LayOutFighters(ground, 12), cells);
  ASSERT_EQ(cells.size(), 13u);
  // The first place of each side in the middle row, a quarter of the field from its edge.
  EXPECT_EQ(cells[1], (FightCell{16, 8}));
  EXPECT_EQ(cells[7], (FightCell{5, 8}));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(cells[static_cast<size_t>(k)].Y, cells[static_cast<size_t>(k + 6)].Y) << "face to face";
  // A stump in front of a place: the fighter stands where it steps forward onto grass.
  std::vector<bool> stump = open;
  stump[(6 - 1) * 20 + 16 - 1] = false;
  const std::vector<FightCell> around = LayOutFighters(FightGround(20, 15, stump), 12);
  for (size_t i = 1; i < around.size(); ++i) {
    const int front = around[i].X + (i <= 6 ? -1 : 1);
    EXPECT_TRUE(!(front == 16 && around[i].Y == 6)) << "slot " << i << " steps into the stump";
  }
  // A field with no open cell leaves each slot its place.
  const std::vector<FightCell> walled = LayOutFighters(FightGround(20, 15, std::vector<bool>(300, false)), 12);
  EXPECT_EQ(walled[1], (FightCell{16, 8}));
}

TEST(FightLayout, EveryFightOfTheSampleGameStandsOnOpenCells) {
  const fs::path game = fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia";
  // Each FIGHTINIT of the game's scripts with the ADDENEMY lines that follow it.
  struct Fight {
    std::string script, map;
    std::vector<int> enemies;
  };
  std::vector<Fight> fights;
  for (const auto& e : fs::recursive_directory_iterator(game / "skripte")) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string verb;
      words >> verb;
      if (EqualsNoCase(verb, "FIGHTINIT")) {
        const size_t a = line.find('"'), b = line.find('"', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        fights.push_back({e.path().filename().string(), line.substr(a + 1, b - a - 1), {}});
      } else if (EqualsNoCase(verb, "ADDENEMY") && !fights.empty()) {
        int n = 0;
        words >> n;
        fights.back().enemies.push_back(n);
      }
    }
  }
  ASSERT_GE(fights.size(), 2u) << "the sample game's fights";
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.script + ": " + fight.map);
    // The map's walls as its event map holds them.
    GameData walls;
    walls.GameRoot = game;
    std::string evn = fight.map.substr(0, fight.map.size() - 4) + ".evn";
    ASSERT_TRUE(LoadEventMap(walls, evn, true)) << evn;
    ASSERT_TRUE(EqualsNoCase(walls.EventMapMapName, fight.map));

    // The fight as "Kampf testen" starts it, after the hero is named.
    std::string input = "fight \"" + fight.map + "\"";
    for (int n : fight.enemies) input += " " + std::to_string(n);
    input += "\ntype Alrik\nwait 900\nkey Enter\nwait 2000\n";
    PlayOptions o;
    o.GameFolder = game;
    TempDir overlay;
    o.Overlay = overlay.path();
    PlaySession s(o);
    std::string error;
    ASSERT_TRUE(s.Start(error)) << error;
    InputScript in;
    ASSERT_TRUE(in.Parse(input, error)) << error;
    HeadlessPlay p(s, in);
    HeadlessLimits limits;
    limits.MaxSteps = 1000;
    p.Run(limits);
    ASSERT_TRUE(p.Error().empty()) << p.Error();
    // The enemies have their turns (a miss says so) until the hero's menu opens.
    for (int i = 0; i < 3000 && s.CurrentScene().Dialog.Kind != WaitKind::FightMenu; ++i) {
      if (s.CurrentScene().Dialog.Kind == WaitKind::Message) s.Press(PlayKey::Enter);
      s.Step();
      s.Release(PlayKey::Enter);
    }
    const Scene& sc = s.CurrentScene();
    ASSERT_TRUE(sc.Fight.Running);
    const int tile = s.World().TileWidth;
    const std::map<int, FightCell> at = Fighters(sc, s.World(), tile);
    EXPECT_EQ(at.size(), 1 + fight.enemies.size());
    for (const auto& [npc, cell] : at) {
      SCOPED_TRACE("NPC " + std::to_string(npc) + " on " + std::to_string(cell.X) + "," +
                   std::to_string(cell.Y));
      ASSERT_TRUE(walls.EventCells.Inside(cell.X, cell.Y));
      EXPECT_TRUE(walls.EventCells(cell.X, cell.Y).Walkable && !walls.EventCells(cell.X, cell.Y).Box)
          << "among the trees";
    }
    // Every slot of the layout, taken or not, is open too.
    FighterColumns cols;
    ASSERT_TRUE(FighterColumnsOf(s.World(), cols));
    const std::vector<FightCell> cells = LayOutFighters(FightGroundOf(s.World()), cols.Slots());
    for (size_t i = 1; i < cells.size(); ++i)
      EXPECT_TRUE(walls.EventCells(cells[i].X, cells[i].Y).Walkable) << "slot " << i;
  }
}

TEST(FightLayout, AMapWithoutItsOwnEventMapIsBlockedWhereItHoldsDoodads) {
  // 'T' a cell with a doodad, '.' bare ground.
  const std::vector<std::string> map = {"T..T", ".T..", "...T"};
  // Walls that differ from the doodads everywhere: where they are used, the doodads are not.
  const std::vector<std::string> walls = {".##.", "#.##", "###."};
  enum class Loaded { None, OtherMap, Arena };
  struct Case {
    const char* name;
    Loaded loaded;          // the event map the game has loaded
    const char* besideFor;  // the map that "arena.evn" beside the map names; null: no such file
    const std::vector<std::string>& open;  // '.' open, anything else blocked
  };
  const Case cases[] = {
      {"no event map at all", Loaded::None, nullptr, map},
      {"the loaded event map is another map's", Loaded::OtherMap, nullptr, map},
      {"the file beside the map names another map", Loaded::None, "wald.map", map},
      {"the loaded one of another map, the file beside of another too", Loaded::OtherMap, "wald.map", map},
      {"the file beside the map names it", Loaded::None, "arena.map", walls},
      {"the loaded event map is the map's", Loaded::Arena, nullptr, walls},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureGame f(4, 3);
    Game g;
    static_cast<GameData&>(g) = f.d;
    g.ViewWidth = 640;
    g.ViewHeight = 480;
    g.MapName = "arena.map";
    for (int y = 1; y <= 3; ++y)
      for (int x = 1; x <= 4; ++x) {
        g.MapCells(x, y).Doodad = map[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] == 'T' ? 2 : 0;
        g.EventCells(x, y).Walkable = walls[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] == '.';
      }
    g.EventMapName = c.loaded == Loaded::None ? "" : c.loaded == Loaded::Arena ? "arena.evn" : "wald.evn";
    g.EventMapMapName = c.loaded == Loaded::Arena ? "arena.map" : "wald.map";
    if (c.loaded == Loaded::None) g.EventCells.Reset(0, 0);
    if (c.besideFor) {
      GameData beside = g;
      beside.EventMapName = "arena.evn";
      beside.EventMapMapName = c.besideFor;
      beside.EventCells.Reset(4, 3);
      for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x)
          beside.EventCells(x, y).Walkable = walls[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] == '.';
      f.dir.Write("arena.evn", EncodeEventMap(beside));
    }
    const FightGround ground = FightGroundOf(g);
    ASSERT_EQ(ground.Width(), 4);
    ASSERT_EQ(ground.Height(), 3);
    for (int y = 1; y <= 3; ++y)
      for (int x = 1; x <= 4; ++x)
        EXPECT_EQ(ground.Open(x, y), c.open[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] == '.')
            << "cell " << x << "," << y;
  }
}
