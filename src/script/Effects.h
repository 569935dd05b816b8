// The animation lists the interpreter appends to: damage numbers and flying sprites.
#pragma once
#include "gamedata/GameData.h"

struct Game;

// Appends a damage number shown from now for duration milliseconds, lift pixels above cell (x, y).
void AddPointsPopup(Game& g, Integer amount, Integer x, Integer y, Integer lift, Integer duration);
// Appends a sprite of the map's doodad set flying from cell (fromX, fromY) to (toX, toY) within
// duration milliseconds. The pixel offsets are clamped into the 16-bit range.
void AddVooDoo(Game& g, Integer doodad, Integer fromX, Integer fromY, Integer toX, Integer toY,
               Long duration);
