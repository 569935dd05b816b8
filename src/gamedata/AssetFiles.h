// Loaders and savers of the game's asset files. Each format's reader and writer live together
// in one source file (TilesetFile.cpp, MapFile.cpp, DoodadSetFile.cpp, EventMapFile.cpp,
// CharacterFiles.cpp). Names are asset names relative to g.GameRoot.
#pragma once
#include <string>
#include <string_view>

#include "gamedata/GameData.h"

bool LoadTileset(GameData& g, std::string_view name);
bool SaveTileset(GameData& g);

// withAssets: also load the tileset and doodad set the map names.
bool LoadMap(GameData& g, std::string_view name, bool withAssets);
bool SaveMap(GameData& g);

bool LoadDoodadSet(GameData& g, std::string_view name, Byte kind);
bool SaveDoodadSet(GameData& g);

// withMap: also load the map the event map belongs to.
bool LoadEventMap(GameData& g, std::string_view name, bool withMap);
bool SaveEventMap(GameData& g);

bool LoadCharacters(GameData& g);
bool LoadItems(GameData& g);
bool SaveCharacters(GameData& g);
bool SaveItems(GameData& g);

// Byte encodings used by the savers above (and by tests and the game state file).
std::string EncodeTileset(const GameData& g, bool* ok = nullptr);
std::string EncodeMap(const GameData& g, bool* ok = nullptr);
std::string EncodeDoodadSet(const GameData& g, bool* ok = nullptr);
std::string EncodeEventMap(const GameData& g, bool* ok = nullptr);
std::string EncodeCharacters(const GameData& g, bool* ok = nullptr);
std::string EncodeItems(const GameData& g, bool* ok = nullptr);
