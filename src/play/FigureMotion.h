// The in-between of a figure's movement: the part of a cell it has covered, its pictures, its hop.
#pragma once
#include "gamedata/GameData.h"

struct MoveOrder;

// How a moving figure is shown.
enum class MotionLook { Walk, Step, Invisible, Jump, Stand };

// One figure's movement from the cell it stands on (its world position, which changes only
// when a unit is covered) towards the next. A unit is a cell, or half a cell for a jump.
struct FigureMotion {
  bool Moving = false;
  int Direction = 0;       // 1 up, 2 down, 3 left, 4 right
  float Unit = 1;          // cells per unit
  float Done = 0;          // part of the unit covered, 0..1
  MotionLook Look = MotionLook::Walk;
  // The figure covered a unit in the last Advance (walking: it arrived on a new cell).
  bool Arrived = false;

  // The offset from the world position in cells, along the direction.
  float OffsetX() const;
  float OffsetY() const;
  // The hop of a jump in pixels for a tile of height h (0 unless jumping).
  int Lift(int h) const;
  // The walking picture shows in the first half of each cell while walking.
  bool WalkingPicture() const;
};

// The cell step of a direction: dx, dy (0, 0 for a direction outside 1..4).
void DirectionStep(long direction, int& dx, int& dy);
// The direction facing the other way (a figure turning to the one that spoke to it).
long Opposite(long direction);

// Carries out one step of dt seconds of a movement order on a figure at (x, y) facing
// direction; speed is the order's speed in cells a second (the caller resolves a speed of 0).
// An order covers Remaining units and then ends; "turn" ends at once, "nothing" stands for the
// time. Orders ignore walls and figures.
void AdvanceOrder(MoveOrder& order, Single& x, Single& y, Long& direction, FigureMotion& motion,
                  float speed, float dt);

// One step of a figure walking one cell at speed cells a second; sets Arrived and moves (x, y)
// onto the new cell when it gets there, and then stops.
void AdvanceWalk(Single& x, Single& y, FigureMotion& motion, float speed, float dt);
