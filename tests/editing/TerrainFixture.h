// A small tileset with terrains for the brush tests: grass (1), path (2) in a full corner set,
// water (3) in a set without its two diagonal tiles, and a stone tile outside every set.
#pragma once
#include <string>
#include <vector>

#include "gamedata/GameData.h"

namespace terrainfixture {

constexpr int kGras = 1, kWeg = 2, kWasser = 3;
// Tiles 1..16: grass and path, corner k path when bit k of (tile - 1) is set (TL 1, TR 2,
// BR 4, BL 8). Tile 17: grass again, three times as likely as tile 1. Tiles 18..30: grass and
// water the same way for the bits 1..15 except 5 and 10 (the diagonals). Tile 31: stone.
constexpr int kGrasVariant = 17, kStone = 31;

inline int PathTile(int bits) { return bits + 1; }
inline int WaterTile(int bits) {
  int n = 18;
  for (int b = 1; b < bits; ++b) n += b != 5 && b != 10;
  return bits == 5 || bits == 10 || bits == 0 ? 0 : n;
}

inline void AddTerrains(GameData& g) {
  g.TilesetName = "gelaende.tle";
  g.TileWidth = g.TileHeight = 16;
  g.Tiles.Clear();
  for (int i = 1; i <= kStone; ++i) g.Tiles.Add({static_cast<Integer>(16 * i), 0, static_cast<Integer>(i)});
  TerrainSet& s = g.TilesetTerrains;
  s = TerrainSet{};
  s.Terrains = {{"Gras", 0x40a040, 1}, {"Weg", 0xc0a060, 16}, {"Wasser", 0x3060e0, 0}};
  auto corners = [](int bits, uint8_t other) {
    TerrainTile t;
    for (int k = 0; k < 4; ++k) t.Corners[k] = (bits >> k & 1) ? other : kGras;
    return t;
  };
  for (int b = 0; b < 16; ++b) s.Tiles[PathTile(b)] = corners(b, kWeg);
  TerrainTile variant = corners(0, kWeg);
  variant.Weight = 3;
  s.Tiles[kGrasVariant] = variant;
  for (int b = 1; b < 16; ++b)
    if (WaterTile(b)) s.Tiles[WaterTile(b)] = corners(b, kWasser);
}

// A w x h map of tile 1 with the terrain tileset.
inline GameData GrassMap(int w, int h) {
  GameData g;
  AddTerrains(g);
  g.MapName = "wiese.map";
  g.MapWidth = static_cast<Integer>(w);
  g.MapHeight = static_cast<Integer>(h);
  g.MapCells.Reset(w, h);
  for (MapCell& c : g.MapCells.cells) c.Tile = 1;
  return g;
}

// The corners of the map as rows of letters, one per point where cells meet: g grass, p path,
// w water, ' ' where only cells outside the set meet, '?' where the cells around disagree.
inline std::vector<std::string> CornerRows(const GameData& g) {
  std::vector<std::string> rows(static_cast<size_t>(g.MapHeight) + 1, std::string(static_cast<size_t>(g.MapWidth) + 1, ' '));
  const char letters[] = ".gpw";
  for (int y = 1; y <= g.MapHeight; ++y)
    for (int x = 1; x <= g.MapWidth; ++x) {
      auto it = g.TilesetTerrains.Tiles.find(g.MapCells(x, y).Tile);
      if (it == g.TilesetTerrains.Tiles.end()) continue;
      for (int k = 0; k < 4; ++k) {
        const int vx = x - 1 + (k == 1 || k == 2), vy = y - 1 + (k == 2 || k == 3);
        char& c = rows[static_cast<size_t>(vy)][static_cast<size_t>(vx)];
        const char mine = letters[it->second.Corners[static_cast<size_t>(k)]];
        c = c == ' ' || c == mine ? mine : '?';
      }
    }
  return rows;
}

}  // namespace terrainfixture
