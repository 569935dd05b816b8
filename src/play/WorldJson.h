// The runtime world as JSON, as exec and play print it.
#pragma once
#include "play/JsonWriter.h"

struct Game;

// Writes the keys "A" to "J", "Party", "Enemies", "Npcs", "PlayerX", "PlayerY",
// "PlayerDirection", "FightMode", "SavingAllowed", "EngineMode", "UserList", "Characters",
// "Items", "MapName" and "MapCells" (the cells that differ from before's map; every cell when
// another map is loaded) into the open object.
void WriteWorldJson(Json& j, const Game& before, const Game& g);
