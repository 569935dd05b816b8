// A small world for the interpreter fuzz targets: every kind of entry the commands touch exists,
// and files go to a private temporary game folder.
#pragma once
#include <filesystem>
#include <string>

#include <unistd.h>

#include "script/Game.h"

// A game folder of this process's own, removed when the process ends.
struct FuzzFolder {
  std::filesystem::path path;
  FuzzFolder() {
    path = std::filesystem::temp_directory_path() / ("zv-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline const std::filesystem::path& FuzzGameRoot() {
  static const FuzzFolder folder;
  return folder.path;
}

inline void FillFuzzWorld(Game& g) {
  g.GameRoot = FuzzGameRoot();
  g.SeedRandom(1);
  uint32_t now = 1000;
  g.Clock = [now]() mutable { return now += 7; };
  g.MapWidth = 4;
  g.MapHeight = 3;
  g.MapCells.Reset(4, 3);
  g.EventCells.Reset(4, 3);
  for (auto& c : g.MapCells.cells) c.Tile = 1;
  g.Tiles.Add(Tile{0, 0, 1});
  g.TileFrames = g.Tiles;
  g.TileWidth = 32;
  g.TileHeight = 32;
  g.ViewWidth = 640;
  g.ViewHeight = 480;
  g.ViewColumns = 20;
  for (int i = 1; i <= 3; ++i) {
    Character c;
    c.Name = "Figur" + std::to_string(i);
    c.MaxHP = c.HP = static_cast<Integer>(10 * i);
    c.MaxMP = c.MP = static_cast<Integer>(i);
    c.DooDown = 1;
    g.Characters.Add(c);
    Item it;
    it.Name = "Ding" + std::to_string(i);
    g.Items.Add(it);
  }
  g.CharDoodads.Add(Doodad{0, 0, 0, 0, 32, 32, 1});
  g.CharDoodadFrames = g.CharDoodads;
  PartyMember m;
  m.Name = "Figur1";
  m.State = 1;
  m.Char = g.Characters[1];
  g.Party.Add(m);
  Enemy e;
  e.State = 1;
  e.Char = g.Characters[2];
  g.Enemies.Add(e);
  g.Npcs.Add(Npc{});
  g.TargetIndex = 1;
  g.TargetIsParty = true;
  g.UserIndex = 1;
  g.UserIsParty = true;
}
