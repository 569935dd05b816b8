// What a save slot shows before it is loaded: the map the game stands on, the time played and
// the party's levels, kept in a small file of the slot's own beside the state file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SlotInfo {
  std::string MapName;       // the asset name ("karten\eichenau.map")
  int64_t PlayedSeconds = 0;
  std::vector<int> Levels;   // of the party, in its order
  // Grows with every save of the game: the newest slot holds the largest.
  int64_t Serial = 0;
  bool operator==(const SlotInfo&) const = default;

  // "eichenau  1:05  Stufe 3, 2": the map without folder and ending, hours and minutes played.
  std::string Text() const;
};

// The slot's own file beside "spielN.sav": "spielN.inf".
std::string SlotInfoFile(int slot);
// Lines "Karte=", "Gespielt=" (seconds), "Stufen=" (levels apart by blanks), "Folge=" (the
// serial), each ended by CR LF (Windows-1252). Unknown lines are skipped when reading, so that
// the file can grow; false when the text holds none of them.
std::string EncodeSlotInfo(const SlotInfo& info);
bool DecodeSlotInfo(std::string_view text, SlotInfo& info);
