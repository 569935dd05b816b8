// The runtime world as a list of named values, for the debugger's state pane and the trace of
// zarvenia-tool, and the differences between two such lists.
#pragma once
#include <string>
#include <vector>

#include "gamedata/GameData.h"

struct Game;

// One value of the world: the group it is shown under ("Variablen", "Party", ...), its name
// ("A", "Party(1).HP") and its value as text (Windows-1252; texts in double quotes).
struct WatchEntry {
  std::string Group;
  std::string Name;
  std::string Value;
  bool operator==(const WatchEntry&) const = default;
};

// The variables, the party members, the NPCs, the enemies, the loaded assets, the player and
// the fight state. With allFields every number of a member's or an enemy's character is
// listed; without, the ones a pane shows (HP and MP with their maxima, EP, weapon, armour).
std::vector<WatchEntry> WatchWorld(const Game& g, bool allFields);

// The entries of after whose value differs from before, or that before does not have, in
// the order of after; then the names before has and after does not, with the value "-".
std::vector<WatchEntry> ChangedEntries(const std::vector<WatchEntry>& before,
                                       const std::vector<WatchEntry>& after);

// The cells of the map and the event map that differ between two worlds of the same map,
// as entries "Map(x,y).Tile" and the like; nothing when the map's size differs.
std::vector<WatchEntry> ChangedCells(const GameData& before, const GameData& after);
// The fields of characters and items that differ ("Characters(2).HP", "Items(1).Name").
std::vector<WatchEntry> ChangedRecords(const GameData& before, const GameData& after);
