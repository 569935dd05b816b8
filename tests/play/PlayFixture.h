// A small game built in a temporary folder for the game loop's tests, and helpers to play it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/AssetFiles.h"
#include "play/HeadlessPlay.h"
#include "play/InputScript.h"
#include "play/PlaySession.h"
#include "script/Game.h"
#include "support/TempDir.h"

namespace playtest {

// A map of w by h cells of 32 pixels ("karte.map", event map "karte.evn", every cell walkable),
// a character doodad set of eight pictures, characters and items, and scripts.
class FixtureGame {
 public:
  TempDir dir;
  TempDir overlay;
  GameData d;

  FixtureGame(int w, int h) {
    d.GameRoot = dir.path();
    d.TilesetName = "tiles.tle";
    d.TilesetBitmap = "tiles.bmp";
    d.TileWidth = d.TileHeight = 32;
    for (int i = 1; i <= 2; ++i) d.Tiles.Add(Tile{static_cast<Integer>((i - 1) * 32), 0, static_cast<Integer>(i)});
    d.DoodadSetName = "map.doo";
    d.DoodadBitmap = "map.bmp";
    for (int i = 1; i <= 4; ++i) d.Doodads.Add(Doodad{static_cast<Integer>(i * 32), 0, 0, 0, 32, 32, static_cast<Integer>(i)});
    d.MapName = "karte.map";
    d.MapWidth = static_cast<Integer>(w);
    d.MapHeight = static_cast<Integer>(h);
    d.MapCells.Reset(w, h);
    for (MapCell& c : d.MapCells.cells) c.Tile = 1;
    d.EventMapName = "karte.evn";
    d.EventMapMapName = "karte.map";
    d.EventCells.Reset(w, h);
    for (EventCell& c : d.EventCells.cells) c.Walkable = true;
    d.CharDoodadSetName = "figuren.doo";
    d.ItemDoodadSetName = "sachen.doo";
  }

  EventCell& Cell(int x, int y) { return d.EventCells(x, y); }

  // A character with pictures 1 (up) 2 (down) 3 (left) 4 (right) and 5..8 for walking.
  int AddCharacter(const std::string& name, int hp, int ini = 5, int weapon = 0) {
    Character c;
    c.Name = name;
    c.HP = c.MaxHP = static_cast<Integer>(hp);
    c.Ini = static_cast<Integer>(ini);
    c.StdWep = static_cast<Integer>(weapon);
    c.DooUp = 1, c.DooDown = 2, c.DooLeft = 3, c.DooRight = 4;
    c.DooUpAni = 5, c.DooDownAni = 6, c.DooLeftAni = 7, c.DooRightAni = 8;
    d.Characters.Add(c);
    return d.CharacterCount();
  }
  int AddItem(const std::string& name, int type, int number, const std::string& script = "",
              const std::string& fightScript = "", bool visible = true) {
    Item it;
    it.Name = name;
    it.ItemType = static_cast<Byte>(type);
    it.Number = static_cast<Integer>(number);
    it.Script = script;
    it.FightScript = fightScript;
    it.Visible = visible;
    d.Items.Add(it);
    return d.ItemCount();
  }

  // A script file of the given lines (joined with CR LF), "BEGIN" and "END" added.
  void Script(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "BEGIN\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    dir.Write(ToPath(name), text + "END\r\n");
  }
  // autoexec.skr: loads the map and its events, adds character 1 to the party and puts the
  // player on (x, y); then the given lines.
  void Autoexec(int x, int y, const std::vector<std::string>& lines) {
    std::vector<std::string> all = {"LOADMAP \"karte.map\"\\ALLES", "LOADEVENTS \"karte.evn\"",
                                    "LOADDOODADS \"figuren.doo\"\\CHARCTER", "ADDCHARACTER 1",
                                    "SETPOS " + std::to_string(x) + "\\" + std::to_string(y)};
    all.insert(all.end(), lines.begin(), lines.end());
    Script("autoexec.skr", all);
  }

  // Writes the assets.
  void Save() {
    dir.Write("tiles.tle", EncodeTileset(d));
    dir.Write("map.doo", EncodeDoodadSetAs(d.DoodadBitmap, d.Doodads));
    OneBasedList<Doodad> figures;
    for (int i = 1; i <= 8; ++i) figures.Add(Doodad{static_cast<Integer>(i * 20), 0, 0, 0, 20, 30, static_cast<Integer>(i)});
    dir.Write("figuren.doo", EncodeDoodadSetAs("figuren.bmp", figures));
    dir.Write("karte.map", EncodeMap(d));
    dir.Write("karte.evn", EncodeEventMap(d));
    dir.Write("chars.dat", EncodeCharacters(d));
    dir.Write("items.dat", EncodeItems(d));
  }

  // Saves the assets and starts a session on the game with the overlay folder.
  std::unique_ptr<PlaySession> Start(uint32_t seed = 0) {
    Save();
    PlayOptions o;
    o.GameFolder = dir.path();
    o.Overlay = overlay.path();
    o.Seed = seed;
    auto s = std::make_unique<PlaySession>(o);
    std::string error;
    EXPECT_TRUE(s->Start(error)) << error;
    return s;
  }

 private:
  static std::string ToPath(std::string name) {
    for (char& c : name)
      if (c == '\\') c = '/';
    return name;
  }
  static std::string EncodeDoodadSetAs(const std::string& bitmap, const OneBasedList<Doodad>& set) {
    GameData t;
    t.DoodadBitmap = bitmap;
    t.Doodads = set;
    return EncodeDoodadSet(t);
  }
};

// Plays input text (the input file format) on a session; fails the test on a bad line. With
// untilIdle it goes on until nothing happens any more, else it stops once the input is spent.
inline void Play(PlaySession& s, const std::string& input, int64_t maxSteps = 6000,
                 bool untilIdle = true) {
  InputScript in;
  std::string error;
  ASSERT_TRUE(in.Parse(input, error)) << error;
  HeadlessPlay p(s, in);
  const int64_t last = s.StepCount() + maxSteps;
  if (untilIdle) {
    HeadlessLimits l;
    l.MaxSteps = last;
    l.UntilIdle = true;
    p.Run(l);
    return;
  }
  for (;;) {
    p.FeedDue();
    if (p.Spent() || s.StepCount() >= last) return;
    s.Step();
  }
}

inline double Var(const PlaySession& s, char letter) {
  return s.World().ScriptVars[static_cast<size_t>(letter - 'A' + 1)].Value.num;
}

// The triggers of the runs after the first (autoexec), in order.
inline std::vector<std::string> Triggers(const PlaySession& s) {
  std::vector<std::string> r;
  for (size_t i = 1; i < s.Runs().size(); ++i) r.push_back(s.Runs()[i].Trigger);
  return r;
}

}  // namespace playtest
