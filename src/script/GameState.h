// The game state file: a snapshot of the loaded assets, the characters and items, the screen
// values, the player, the party and the NPCs (the fight commands keep the world in "temp.tmp").
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct Game;

// Writes the snapshot (format version 2) to the asset name path below the game folder,
// atomically. False for an empty path, a name outside the game folder, a text too long for
// its length byte, or a failed write (the old file then stays as it was).
bool SaveGameState(Game& g, std::string_view path, std::string_view saveName);

// Restores a snapshot of version 1 or 2. With keepParty the party, characters and items in
// memory stay; otherwise they are replaced and EngineMode becomes 6. Then hands the restored
// world to the game screen and reloads the script library; returns that result. False for an
// empty path, a missing file or another version (nothing changed), and for a damaged file
// (the sections before the damage are restored).
bool LoadGameState(Game& g, std::string_view path, bool keepParty);

// True when the bytes hold every section of a snapshot LoadGameState can restore, and nothing
// after its end: loading them would not stop halfway, and they are no other file.
bool GameStateIsWhole(std::string_view bytes);

// No snapshot is larger: SaveGameState refuses to write one (it could not be loaded again), and
// a saved game beyond it is refused without being read. 256 MB holds a map of 2000 x 2000
// cells with a doodad and four script names of a dozen letters on every cell.
inline constexpr size_t MaxGameStateBytes = 256u << 20;
// Reads a saved game (overlay first, then the game folder) when it is a regular file of at
// most MaxGameStateBytes; false otherwise, a larger file unread.
bool ReadGameStateFile(const Game& g, std::string_view path, std::string& bytes);

// LoadGameState on the bytes of a file already read.
bool ApplyGameState(Game& g, std::string_view bytes, bool keepParty);

// The bytes SaveGameState writes; ok becomes false when a text is too long to store or the
// snapshot is larger than MaxGameStateBytes.
std::string EncodeGameState(Game& g, std::string_view saveName, bool* ok = nullptr);
