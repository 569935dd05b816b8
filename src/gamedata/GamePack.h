// The game pack: a game's files in one file, with their names as on disk, for the web engine.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PackEntry {
  std::string Name;   // relative path with '/' between its parts, spelled as on disk
  std::string Bytes;
  bool operator==(const PackEntry&) const = default;
};

struct GamePack {
  // The game's folder name: the browser keeps the saves of each game apart by it.
  std::string GameName;
  std::vector<PackEntry> Files;
  bool operator==(const GamePack&) const = default;
};

// The layout: "ZVPACK1\n", the game name, the number of files, then each file's name and
// bytes (lengths as 64-bit little-endian numbers), and last a 64-bit FNV-1a sum of all that
// comes before it, so that a damaged or cut download is told from a pack.
std::string WriteGamePack(const GamePack& pack);
// False with the reason in error for bytes that are no whole, undamaged pack, or that name a
// file outside the game (see PackNameIsSafe); out is then left empty.
bool ReadGamePack(std::string_view bytes, GamePack& out, std::string& error);
// A name that stays inside the folder it is unpacked into: relative, '/' between non-empty
// parts, none of them "." or "..", no backslash and no NUL.
bool PackNameIsSafe(std::string_view name);
