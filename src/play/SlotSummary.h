// What a save slot shows in the lists of slots, from its own file.
#pragma once
#include <string>

struct SlotFile;

// "eichenau  1:05  Stufe 3, 2": the map without folder and ending, the hours and minutes
// played, the party's levels.
std::string SlotSummary(const SlotFile& f);
