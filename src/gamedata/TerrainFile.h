// The terrain file beside a tileset: its name, its text, loading and saving it.
#pragma once
#include <string>
#include <string_view>

#include "gamedata/GameData.h"
#include "gamedata/TerrainSet.h"

// The terrain file of a tileset: its name followed by ".terrains".
std::string TerrainFileName(std::string_view tilesetName);

// The text of a terrain file. Lines:
//   terrains 1                       the format and its version, first
//   set TILE NAME                    the set's picture tile and name (only when it has either)
//   terrain #RRGGBB TILE NAME        one per terrain, in their order
//   tile N TL TR BR BL [WEIGHT]      one per tile, by tile number
std::string EncodeTerrains(const TerrainSet& set);
// Reads the text; tileCount bounds the tile numbers (negative for no bound). False with the
// reason, led by its line number ("line 3: ..."), and set unchanged.
bool DecodeTerrains(std::string_view text, int tileCount, TerrainSet& set, std::string& error);

// Reads the terrain file of g.TilesetName into g.TilesetTerrains: empty when there is none; a
// file that cannot be read leaves the set empty and Unreadable (error, if given, says why).
void LoadTerrains(GameData& g, std::string* error = nullptr);
// Writes g.TilesetTerrains beside g.TilesetName: an empty set removes the file (unless the file
// was unreadable and the set is still empty). False with g.SaveError set when a write fails.
bool SaveTerrains(GameData& g);

