// Shared fixture of the command family tests: a game with a recorder for the screen operations,
// a scripted random source, a fixed clock, the debug lines, and direct calls of the handlers
// (split and found as RunScript does, so NextLine and a suspending 0 stay apart).
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "gamedata/Text.h"
#include "script/Commands.h"
#include "script/Game.h"
#include "script/ScreenOps.h"
#include "script/ScriptText.h"
#include "support/TempDir.h"

namespace cmdtest {

// Little-endian Integer bytes for file fixtures.
inline std::string I16(int v) {
  std::string s(2, '\0');
  s[0] = static_cast<char>(v & 0xFF);
  s[1] = static_cast<char>((v >> 8) & 0xFF);
  return s;
}
inline std::string Short(const std::string& t) { return std::string(1, static_cast<char>(t.size())) + t; }

// A tileset of n tiles of w by h pixels.
inline std::string TilesetBytes(int w, int h, int n) {
  std::string s = "\x01" + Short("tiles.bmp") + I16(w) + I16(h);
  for (int i = 1; i <= n; ++i) s += I16((i - 1) * w) + I16(0) + I16(i);
  return s;
}
// A doodad set of n doodads 20 by 24 pixels.
inline std::string DoodadSetBytes(int n) {
  std::string s = "\x01" + Short("sprites.bmp");
  for (int i = 1; i <= n; ++i) s += I16(i * 20) + I16(0) + I16(i * 20) + I16(30) + I16(20) + I16(24) + I16(i);
  return s + std::string(14, '\0');
}
// A w by h map of tile 1 naming its tileset and doodad set.
inline std::string MapBytes(const std::string& tileset, const std::string& doodads, int w, int h) {
  std::string s = "\x01" + Short(tileset) + Short(doodads) + I16(w) + I16(h);
  for (int i = 0; i < w * h; ++i) s += I16(1);
  return s + std::string(6, '\0');
}
// An event map of w by h walkable cells belonging to a map.
inline std::string EventMapBytes(const std::string& map, int w, int h) {
  std::string s = "\x01" + Short(map) + I16(w) + I16(h);
  for (int i = 0; i < w * h; ++i) s += Short("") + Short("") + Short("") + Short("") + std::string("\x01\x00", 2);
  return s;
}

inline Character MakeCharacter(const std::string& name, int hp, int maxHp) {
  Character c;
  c.Name = name;
  c.HP = static_cast<Integer>(hp);
  c.MaxHP = static_cast<Integer>(maxHp);
  return c;
}

class CommandTest : public ::testing::Test {
 protected:
  Game g;
  RecordingScreenOps screen;
  std::vector<std::string> said;
  std::deque<double> randoms;  // consumed in order; then randomDefault
  double randomDefault = 0.0;
  uint32_t now = 5000;
  TempDir dir;

  CommandTest() {
    g.GameRoot = dir.path();
    g.Screen = &screen;
    g.AddItem = [this](const std::string& s) { said.push_back(s); };
    g.Clock = [this] { return now; };
    g.Random = [this] {
      if (randoms.empty()) return randomDefault;
      double r = randoms.front();
      randoms.pop_front();
      return r;
    };
  }

  // Runs one command line directly through its handler: NextLine, 0 or an error code.
  int Exec(const std::string& line) { return Call(line, false); }
  int Describe(const std::string& line) { return Call(line, true); }
  int Call(const std::string& line, bool describe) {
    CommandLine cl = SplitCommandLine(line);
    CommandHandler h = FindCommand(cl.Keyword());
    EXPECT_NE(h, nullptr) << cl.Keyword();
    if (!h) return -100;
    RunContext c{g, describe, cl};
    return h(c);
  }

  std::vector<std::string> Calls() const {
    std::vector<std::string> r;
    for (const ScreenCall& c : screen.Calls) r.push_back(RecordingScreenOps::Format(c));
    return r;
  }

  void AddCharacters(std::initializer_list<Character> cs) {
    for (const Character& c : cs) g.Characters.Add(c);
  }
  void AddMember(const Character& c, Integer slot = 0) {
    PartyMember m;
    m.Char = c;
    m.Name = c.Name;
    m.State = 1;
    m.FighterSlot = slot;
    g.Party.Add(m);
  }
  void AddFoe(const Character& c, Integer slot = 0) {
    Enemy e;
    e.Char = c;
    e.State = 1;
    e.FighterSlot = slot;
    g.Enemies.Add(e);
  }
};

}  // namespace cmdtest
