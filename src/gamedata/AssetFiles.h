// Loaders and savers of the game's asset files. Each format's reader and writer live together
// in one source file (TilesetFile.cpp, MapFile.cpp, DoodadSetFile.cpp, EventMapFile.cpp,
// CharacterFiles.cpp). Names are asset names relative to g.GameRoot.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "gamedata/GameData.h"

class ByteReader;
class ByteWriter;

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
// The bytes of EncodeMap handed to sink in pieces of about a megabyte, so that a large map's
// file never lies in memory whole; false when sink is. EncodedMapSize: how many they are.
bool WriteMap(const GameData& g, const std::function<bool(std::string_view)>& sink, bool* ok = nullptr);
size_t EncodedMapSize(const GameData& g, bool* ok = nullptr);
std::string EncodeDoodadSet(const GameData& g, bool* ok = nullptr);
std::string EncodeEventMap(const GameData& g, bool* ok = nullptr);
std::string EncodeCharacters(const GameData& g, bool* ok = nullptr);
std::string EncodeItems(const GameData& g, bool* ok = nullptr);

// What decoding a file's bytes found.
struct DecodeReport {
  std::string error;   // why the loader refuses the bytes (empty when it takes them)
  std::string damage;  // the first damage the loader tolerates: a cut-short file, a record
                       // that ends a list early, data the format cannot place
  int width = 0, height = 0;  // the size a map or event map file stores
};

// The loaders' second half: decode a file's bytes into g exactly as the loader does once it has
// read the file, without touching any file (a map's tileset and doodad set are not loaded, the
// asset's own name variable is not set). False, with g unchanged, when the loader would fail.
bool DecodeTileset(GameData& g, std::string_view bytes, DecodeReport* report = nullptr);
// withNames: take TilesetName and DoodadSetName from the file.
bool DecodeMap(GameData& g, std::string_view bytes, bool withNames, DecodeReport* report = nullptr);
bool DecodeDoodadSet(GameData& g, std::string_view bytes, Byte kind, DecodeReport* report = nullptr);
// Sets EventMapMapName and (for a size other than 0) EventCells.
bool DecodeEventMap(GameData& g, std::string_view bytes, DecodeReport* report = nullptr);
// Sets the entries and the trimmed doodad set name; the doodad set itself is not loaded.
bool DecodeCharacters(GameData& g, std::string_view bytes, DecodeReport* report = nullptr);
bool DecodeItems(GameData& g, std::string_view bytes, DecodeReport* report = nullptr);

// The fixed names of the character and item files.
inline constexpr const char* CharactersFileName = "chars.dat";
inline constexpr const char* ItemsFileName = "items.dat";

// The entry records of chars.dat and items.dat after the name, shared with the game state file.
// withEquipment adds Wep right after StdWep and Arm right after StdArm (the game state's party);
// without it both read as 0. A Visible byte other than 0 reads as True.
void ReadCharacterRecord(ByteReader& in, Character& c, bool withEquipment);
void WriteCharacterRecord(ByteWriter& w, const Character& c, bool withEquipment);
void ReadItemRecord(ByteReader& in, Item& it);
// False when a script name is longer than 255 characters.
bool WriteItemRecord(ByteWriter& w, const Item& it);
