// The world's part of the Scene: the map, the camera, the figures, flying sprites and numbers.
#pragma once
#include <vector>

#include "play/FigureMotion.h"
#include "play/Scene.h"

struct Game;

// The figures' movements between cells, for the scene: the player's and each NPC's (index = NPC
// number, at least NpcCount() + 1 long).
struct SceneMotions {
  const FigureMotion& player;
  const std::vector<FigureMotion>& npcs;
};

// Fills map, camera, figures (row by row), sprites and damage numbers of s from the world at
// game time now (milliseconds).
void BuildWorldScene(Scene& s, const Game& g, const SceneMotions& m, long now);
