// The script engine's runtime world: party, enemies, NPCs, fights, effects and screen values.
#pragma once
#include "gamedata/GameData.h"

struct RuntimeWorld {
};
