// Terrains in the TMX exchange: a tileset's corner <wangset> read from a TSX and written into
// one, and the tile weights as the tiles' probability.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gamedata/GameData.h"

namespace pugi {
class xml_node;
}

struct TmxWangColor {
  std::string name;  // UTF-8
  uint32_t colour = 0;
  int tile = -1;  // local id, -1 for none
};

struct TmxWangSet {
  std::string name;  // UTF-8
  int tile = -1;
  std::vector<TmxWangColor> colours;  // colour n is colours[n - 1]
  // Local id and its corners (colour numbers, TerrainCorner order; 0 for none).
  std::vector<std::pair<int, std::array<int, 4>>> tiles;
};

// What a tileset of a TMX holds of terrains.
struct TmxTerrains {
  std::vector<TmxWangSet> cornerSets;
  std::map<int, double> probability;  // by local id, where a tile states one
  std::vector<std::string> warnings;  // German, UTF-8: the sets not taken and why
};

// Reads the corner wangsets and the tiles' probabilities of a <tileset> element; edge and mixed
// sets (and sets that cannot be read) are left out with a warning.
void ReadTmxTerrains(const pugi::xml_node& tileset, TmxTerrains& out);

// The terrains of the imported tileset: the corner sets of the tilesets in use (by their index
// in the TMX), their tiles numbered by number(index, local id) (0 for a tile the import does not
// make). Colours of the same name become one terrain; a tile in two sets keeps the first.
TerrainSet BuildTmxTerrains(const std::vector<std::pair<int, const TmxTerrains*>>& tilesets,
                            const std::function<int(int, int)>& number, std::vector<std::string>& warnings);

// Gives the tile element of tile `number` a probability attribute for its weight (none for the
// weight 1 or a tile without terrains).
void WriteTmxTileWeight(pugi::xml_node& tile, const TerrainSet& set, int number);
// A <wangsets> element with the set as one corner wangset, appended to the tileset; nothing for
// an empty set. Tile n of the game is local id n - 1.
void WriteTmxWangSets(pugi::xml_node& tileset, const TerrainSet& set);
