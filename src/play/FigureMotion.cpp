// Moving figures cell by cell: movement orders and the player's walk.
#include "play/FigureMotion.h"

#include <algorithm>
#include <cmath>

#include "script/World.h"

void DirectionStep(long direction, int& dx, int& dy) {
  dx = direction == 3 ? -1 : direction == 4 ? 1 : 0;
  dy = direction == 1 ? -1 : direction == 2 ? 1 : 0;
}

long Opposite(long direction) {
  switch (direction) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
  }
  return direction;
}

float FigureMotion::OffsetX() const {
  if (!Moving || Look == MotionLook::Stand) return 0;
  int dx = 0, dy = 0;
  DirectionStep(Direction, dx, dy);
  return static_cast<float>(dx) * Unit * Done;
}

float FigureMotion::OffsetY() const {
  if (!Moving || Look == MotionLook::Stand) return 0;
  int dx = 0, dy = 0;
  DirectionStep(Direction, dx, dy);
  return static_cast<float>(dy) * Unit * Done;
}

int FigureMotion::Lift(int h) const {
  if (!Moving || Look != MotionLook::Jump) return 0;
  // Each half cell is one hop, up to half a tile high.
  return static_cast<int>(std::lround(std::sin(Done * 3.14159265) * h / 2.0));
}

bool FigureMotion::WalkingPicture() const {
  if (!Moving || Look != MotionLook::Walk) return false;
  return Done < 0.5f;
}

namespace {

// Steps of a hundredth of a second add up to a whole cell only within the rounding of floats:
// a cell at 4 cells a second takes exactly 25 steps.
constexpr float kSlack = 1e-4f;

MotionLook LookOf(long action) {
  switch (action) {
    case 1: return MotionLook::Stand;
    case 4: return MotionLook::Step;
    case 5: return MotionLook::Invisible;
    case 6: return MotionLook::Jump;
  }
  return MotionLook::Walk;  // 2, and an action no word set
}

void Stop(MoveOrder& order, FigureMotion& motion) {
  order.Active = false;
  order.Remaining = 0;
  motion = FigureMotion{};
}

}  // namespace

void AdvanceOrder(MoveOrder& order, Single& x, Single& y, Long& direction, FigureMotion& motion,
                  float speed, float dt) {
  motion.Arrived = false;
  if (!order.Active) return;
  int dx = 0, dy = 0;
  DirectionStep(order.Direction, dx, dy);
  if (order.Action == 3) {
    if (dx || dy) direction = order.Direction;
    Stop(order, motion);
    return;
  }
  // Nowhere to go: the order is done before it starts.
  if ((!dx && !dy) || order.Remaining <= 0 || speed <= 0) {
    Stop(order, motion);
    return;
  }
  if (!motion.Moving) {
    motion.Moving = true;
    motion.Direction = order.Direction;
    motion.Look = LookOf(order.Action);
    motion.Unit = order.Action == 6 ? 0.5f : 1.0f;
    motion.Done = 0;
  }
  if (motion.Look != MotionLook::Stand) direction = order.Direction;
  motion.Done += speed * dt / motion.Unit;
  // A fast order may cover more than one unit in a step.
  while (motion.Done >= 1 - kSlack && order.Active) {
    motion.Done = std::max(0.0f, motion.Done - 1);
    motion.Arrived = true;
    if (motion.Look != MotionLook::Stand) {
      x += static_cast<float>(dx) * motion.Unit;
      y += static_cast<float>(dy) * motion.Unit;
    }
    if (--order.Remaining <= 0) Stop(order, motion), motion.Arrived = true;
  }
}

void AdvanceWalk(Single& x, Single& y, FigureMotion& motion, float speed, float dt) {
  motion.Arrived = false;
  if (!motion.Moving) return;
  motion.Done += speed * dt / motion.Unit;
  if (motion.Done < 1 - kSlack) return;
  int dx = 0, dy = 0;
  DirectionStep(motion.Direction, dx, dy);
  x += static_cast<float>(dx);
  y += static_cast<float>(dy);
  motion = FigureMotion{};
  motion.Arrived = true;
}
