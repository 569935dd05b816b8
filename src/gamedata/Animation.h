// The animation clock: frame arrays beside the tile and doodad arrays.
#pragma once
#include "gamedata/GameData.h"

void RestartAnimation(GameData& g);
void AdvanceAnimation(GameData& g);
