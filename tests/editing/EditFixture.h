// A small game in memory for the edit tests, and the saved bytes of every asset to compare.
#pragma once
#include <string>
#include <vector>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "gamedata/AssetFixture.h"

// Five 16-pixel tiles (1 <-> 2 animate, 3 stands, 4 <-> 5), a 4 x 3 map with two doodads, three
// map doodads, an event map with two marked cells, two characters, three items and the two
// picture sets of characters and items.
inline void FillSmallGame(GameData& g) {
  g.TilesetName = "gras.tle";
  g.TilesetBitmap = "gras.bmp";
  g.TileWidth = g.TileHeight = 16;
  for (Integer a : {2, 1, 3, 5, 4})
    g.Tiles.Add({static_cast<Integer>(16 * g.TileCount()), 0, a});
  g.MapName = "karte.map";
  g.DoodadSetName = "baum.doo";
  g.DoodadBitmap = "baum.bmp";
  g.Doodads.Add({0, 0, 8, 0, 8, 8, 2});
  g.Doodads.Add({16, 0, 24, 0, 8, 8, 1});
  g.Doodads.Add({32, 0, 40, 0, 8, 16, 3});
  g.MapWidth = 4;
  g.MapHeight = 3;
  g.MapCells.Reset(4, 3);
  const Integer tiles[12] = {1, 1, 2, 3, 1, 3, 3, 3, 4, 4, 5, 1};
  for (int i = 0; i < 12; ++i) g.MapCells.cells[i].Tile = tiles[i];
  g.MapCells(2, 1).Doodad = 1;
  g.MapCells(4, 3).Doodad = 3;
  g.EventMapName = "karte.evn";
  g.EventMapMapName = "karte.map";
  g.EventCells.Reset(4, 3);
  g.EventCells(1, 1) = EventCell{"tuer.skr", "", "", "", false, true};
  g.EventCells(3, 2) = EventCell{"", "", "kiste.skr", "laden.skr", true, false};
  Character held;
  held.Name = "Heldwin";
  held.HP = held.MaxHP = 30;
  held.StdWep = 3;
  held.DooDown = 1;
  g.Characters.Add(held);
  Character ork;
  ork.Name = "Ork";
  ork.HP = 12;
  ork.MaxHP = 20;
  g.Characters.Add(ork);
  g.CharDoodadSetName = "figuren.doo";
  g.CharDoodadBitmap = "figuren.bmp";
  g.CharDoodads.Add({0, 0, 16, 0, 16, 24, 2});
  g.CharDoodads.Add({32, 0, 48, 0, 16, 24, 1});
  g.Items.Add(Item{"Trank", 0, true, "trank.skr", "", 1, 2, 0});
  g.Items.Add(Item{"Schwert", 1, true, "", "", 2, 1, 5});
  g.Items.Add(Item{"Feuer", 2, false, "", "feuer.skr", 1, 0, 8});
  g.ItemDoodadSetName = "dinge.doo";
  g.ItemDoodadBitmap = "dinge.bmp";
  g.ItemDoodads.Add({0, 0, 8, 0, 8, 8, 1});
  g.ItemDoodads.Add({16, 0, 24, 0, 8, 8, 2});
  RestartAnimation(g);
}

// The bytes every saver would write, plus the two picture sets the savers do not cover.
struct SavedGame {
  std::string tileset, map, doodads, events, characters, items;
  OneBasedList<Doodad> charDoodads, itemDoodads;
  bool operator==(const SavedGame&) const = default;
};

inline SavedGame Save(const GameData& g) {
  return {EncodeTileset(g), EncodeMap(g),        EncodeDoodadSet(g), EncodeEventMap(g),
          EncodeCharacters(g), EncodeItems(g), g.CharDoodads,      g.ItemDoodads};
}

// The small game in a temporary game folder, with two more sets to choose for the map.
struct EditGame : TempGame {
  EditGame() {
    FillSmallGame(g);
    dir.Write("wald.tle", B({1}) + S("wald.bmp") + I({8, 8}) + I({0, 0, 1, 8, 0, 1}));
    dir.Write("wald.doo", B({1}) + S("pilz.bmp") + I({0, 0, 4, 0, 4, 4, 1}) + I({0, 0, 0, 0, 0, 0, 0}));
  }
};

// The successors of a tile or doodad list, entry 1 first.
template <typename T>
std::vector<Integer> Anims(const OneBasedList<T>& list) {
  std::vector<Integer> a;
  for (int i = 1; i <= list.Count(); ++i) a.push_back(list[i].Anim);
  return a;
}
