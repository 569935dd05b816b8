// The fight rules the fight commands share: the fighters' layout, random amounts, level-ups.
#pragma once
#include <string>

#include "gamedata/GameData.h"

struct Game;

// The fighters' two columns on the view: count places a side, slots 1..count the party's (right),
// count + 1..2 * count the enemies' (left); place 1 is the lowest row, each further one two rows
// higher.
struct FighterColumns {
  int Count = 0;
  int PartyX = 0;        // the party's column
  int EnemyX = 2;        // the enemies' column
  int OutsideRight = 0;  // where a free party slot waits; a free enemy slot waits at column 0
  int Slots() const { return 2 * Count; }
  bool PartySide(int slot) const { return slot <= Count; }
  // The cell a fighter holding the slot stands on.
  int X(int slot) const { return PartySide(slot) ? PartyX : EnemyX; }
  int Y(int slot) const { return 2 * (Count - (PartySide(slot) ? slot : slot - Count) + 2); }
};
// False when the view has no room for a layout (no tile size, fewer than four tile rows).
bool FighterColumnsOf(const Game& g, FighterColumns& c);

// Rebuilds the fighter figures: party in the right column, enemies in the left, entering
// fighters jumping in. Returns false, changing nothing, when the view has no room for a layout
// (no tile size, or a view of fewer than four tile rows).
bool ArrangeFighters(Game& g);

// A whole number from min to max: Int((max - min + 1) * r + min) with a fresh r.
long long RandomAmount(Game& g, Integer min, Integer max);

// Adds amount experience points to a character (clamped into the Integer range) and applies
// every level step it reaches. Returns the lines describing the steps (each ending CR LF, one
// empty line after each step) and sets oldLevel and newLevel.
std::string AwardExperience(Game& g, Character& c, long long amount, Integer& oldLevel,
                            Integer& newLevel);
