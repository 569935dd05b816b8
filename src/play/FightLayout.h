// Where the fighters stand on the fight's field, as the screen shows them.
#pragma once
#include <vector>

class FightGround;

struct FightCell {
  int X = 0, Y = 0;
  bool operator==(const FightCell&) const = default;
};

// A side view: the party (slots 1..slots / 2) near the column three quarters across the field,
// the enemies (the other half) near the column a quarter across, each side's places in a column
// from the middle row outwards (place 1 in the middle, then one above, one below, ...), two rows
// apart where the field is high enough, and every second pair of places a column further back.
// Each slot takes the open cell nearest to its place that no earlier slot took (the sides take
// turns, place by place) and whose neighbour towards the other side is open too (the fighter
// steps forward into it); without such a cell the nearest untaken open one; when every open
// cell is taken, the nearest open one; on a field with no open cell, its place. The result depends on the field and the number of slots alone, so a
// fighter keeps its cell for the whole fight. Index 0 is unused.
std::vector<FightCell> LayOutFighters(const FightGround& ground, int slots);
