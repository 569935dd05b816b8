// The fight rules the fight commands share: the fighters' layout, random amounts, level-ups.
#pragma once
#include <string>

#include "gamedata/GameData.h"

struct Game;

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
