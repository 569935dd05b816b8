// Editing a tileset's terrains: new, renamed, recoloured and deleted terrains and the corners of
// its tiles, each one step of the tileset's history.
#pragma once
#include <memory>
#include <string>

#include "editing/EditCommand.h"

// The set with tile `tile`'s corner `corner` (TerrainCorner) given terrain `terrain` (0 clears
// it); a tile whose corners are all cleared leaves the set.
TerrainSet WithCorner(const TerrainSet& set, int tile, int corner, int terrain);
// The set without terrain n: corners that had it are cleared, later terrains move down by one.
TerrainSet WithoutTerrain(const TerrainSet& set, int n);
// A name for a new terrain that no terrain of the set has: "Gelände", "Gelände 2", ...
std::string FreeTerrainName(const TerrainSet& set);

// The tileset's terrains become `set` (label in German, UTF-8). Applying and reverting trade the
// two sets, so undo and redo restore them exactly. Null when set is the one in g already.
std::unique_ptr<EditCommand> ReplaceTerrains(const GameData& g, TerrainSet set, std::string label);
