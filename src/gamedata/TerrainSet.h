// A tileset's terrains: named colours given to the four corners of its tiles, from which the
// terrain brush picks every edge and corner tile. They live in a text file of their own beside
// the tileset, which the game never reads.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>


// The corners of a tile, clockwise from the top left.
enum TerrainCorner { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3 };

struct Terrain {
  std::string Name;         // Windows-1252, as every name of the game
  uint32_t Colour = 0;      // 0xRRGGBB, how the editor shows the terrain
  int Tile = 0;             // the tile that pictures it (0 for none)
  bool operator==(const Terrain&) const = default;
};

struct TerrainTile {
  // Terrain numbers (1-based) of the four corners, TerrainCorner order; 0 for no terrain.
  std::array<uint8_t, 4> Corners{};
  // How often the brush takes this tile among tiles that match equally well.
  double Weight = 1;
  bool operator==(const TerrainTile&) const = default;
};

// A corner set of terrains over one tileset.
struct TerrainSet {
  std::string Name;  // the set's own name (kept for the exchange with Tiled; may be empty)
  int Tile = 0;      // the tile that pictures the set (0 for none)
  std::vector<Terrain> Terrains;  // terrain n is Terrains[n - 1]
  std::map<int, TerrainTile> Tiles;  // by tile number; only tiles with at least one corner
  // The file beside the tileset could not be read: the set is empty, and saving the tileset
  // leaves that file alone until the set gets terrains of its own.
  bool Unreadable = false;

  bool Empty() const { return Terrains.empty() && Tiles.empty(); }
  int Count() const { return static_cast<int>(Terrains.size()); }
  // The number of the terrain of that name (compared without case), 0 for none.
  int Find(std::string_view name) const;
  bool operator==(const TerrainSet& o) const {
    return Name == o.Name && Tile == o.Tile && Terrains == o.Terrains && Tiles == o.Tiles;
  }
};

// A set holds at most this many terrains (a corner keeps its terrain in one byte).
inline constexpr int kMostTerrains = 254;

// Why a terrain name cannot be stored: empty when it can. Names are one line of text without
// control characters, with no space at either end.
std::string TerrainNameProblem(std::string_view name);

// The set after tile `at` was inserted (count: 1) or deleted (count: -1): later tiles move with
// their numbers, a deleted tile's corners go with it.
TerrainSet RenumberTerrainTiles(const TerrainSet& set, int at, int count);
