// The world's part of the Scene: the map, the camera, the figures, flying sprites and numbers.
#pragma once
#include <vector>

#include "play/FightLayout.h"
#include "play/FigureMotion.h"
#include "play/Scene.h"

struct Game;

// A fight's figures as the screen places them: the cell of each fighter slot on the field
// (LayOutFighters; index = NPC number), and the acting fighter stepping forward.
struct SceneFightLayout {
  std::vector<FightCell> cells;
  int acting = 0;      // NPC number of the fighter whose turn it is; 0 for none
  float forward = 0;   // how far it stands forward: 0 back, 1 half a cell towards the other side
};

// The figures' movements between cells, for the scene: the player's and each NPC's (index = NPC
// number, at least NpcCount() + 1 long), and in a fight its layout (null: as the world has it).
struct SceneMotions {
  const FigureMotion& player;
  const std::vector<FigureMotion>& npcs;
  const SceneFightLayout* fight = nullptr;
};

// Fills map, camera, figures (row by row), sprites and damage numbers of s from the world at
// game time now (milliseconds). In a fight laid out by m.fight, a fighter is drawn on its cell
// of the layout (moved along as its NPC moves away from the cell the fight rules give it), and
// whatever the world places on a fighter's cell (a number, a sprite's start or end) with it.
void BuildWorldScene(Scene& s, const Game& g, const SceneMotions& m, long now);
// The enemy choice's arrow over the chosen enemy's figure, where the scene draws it.
void AimEnemyArrow(Scene& s, const Game& g);
