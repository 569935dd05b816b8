// Walking, pushing, leaving, entering and using cells.
#include "play/PlayerWalk.h"

#include <algorithm>
#include <cmath>

#include "script/Game.h"

namespace {

// 50 steps of 10 ms are half a second.
constexpr int64_t kPushRepeat = 50;  // steps between pushes while a key is held

// A position between two cells counts as the nearer one: 3.4 is cell 3, 3.5 is cell 4.
int Cell(Single v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// An event map of another size than the map counts as none, so the map's coordinates also fit
// EventCells wherever this holds.
bool HasEvents(const Game& g) {
  return !g.EventMapName.empty() && g.EventCells.W == g.MapWidth && g.EventCells.H == g.MapHeight;
}

bool CellPassable(const EventCell& e) { return e.Walkable && !e.Box; }

// A moving NPC can hold two cells: the one its position rounds to and the one m.Unit further along
// its direction. When several match, the lowest number wins.
int NpcAt(const Game& g, const std::vector<FigureMotion>& npcs, int x, int y) {
  for (int n = 1; n <= g.NpcCount(); ++n) {
    const Npc& c = g.Npcs[n];
    if (Cell(c.X) == x && Cell(c.Y) == y) return n;
    // An NPC without an entry in npcs holds only the cell of its position.
    if (static_cast<size_t>(n) >= npcs.size()) continue;
    const FigureMotion& m = npcs[static_cast<size_t>(n)];
    if (m.Moving && m.Look != MotionLook::Stand) {
      int dx = 0, dy = 0;
      DirectionStep(m.Direction, dx, dy);
      if (Cell(c.X + dx * m.Unit) == x && Cell(c.Y + dy * m.Unit) == y) return n;
    }
  }
  return 0;
}

void PlayerWalk::Hold(PlayKey k) {
  // Removing the key first keeps it in the list once, even if its press is reported repeatedly,
  // and moves it to the end as the latest.
  heldKeys_.erase(std::remove(heldKeys_.begin(), heldKeys_.end(), k), heldKeys_.end());
  heldKeys_.push_back(k);
  held_ = k;
}

void PlayerWalk::Let(PlayKey k) {
  heldKeys_.erase(std::remove(heldKeys_.begin(), heldKeys_.end(), k), heldKeys_.end());
  // With Up and then Left held, letting go of Left makes Up count again.
  held_ = heldKeys_.empty() ? PlayKey::None : heldKeys_.back();
}

bool PlayerWalk::CanEnter(const Game& g, const std::vector<FigureMotion>& npcs, int x,
                          int y) const {
  // Tested before the ghost, who therefore passes walls but cannot leave the map.
  if (x < 1 || y < 1 || x > g.MapWidth || y > g.MapHeight) return false;
  if (ghost_) return true;
  if (HasEvents(g)) {
    if (!CellPassable(g.EventCells(x, y))) return false;
  }
  return NpcAt(g, npcs, x, y) == 0;
}

// Only starts the movement; Advance changes the position. The turn and the time of the attempt are
// kept for a refused step too, and RepeatDue counts from that time.
Trigger PlayerWalk::Try(Game& g, const std::vector<FigureMotion>& npcs, Long dir, int64_t step) {
  g.PlayerDirection = dir;
  lastAttempt_ = step;
  int dx = 0, dy = 0;
  DirectionStep(dir, dx, dy);
  const int x = Cell(g.PlayerX), y = Cell(g.PlayerY);
  if (CanEnter(g, npcs, x + dx, y + dy)) {
    motion_ = FigureMotion{};
    motion_.Moving = true;
    motion_.Direction = static_cast<int>(dir);
    motion_.Look = MotionLook::Walk;
    return {};
  }
  // Beyond the map's edge there is no cell and so no push script.
  if (HasEvents(g) && g.EventCells.Inside(x + dx, y + dy))
    return {g.EventCells(x + dx, y + dy).PushScript, "push"};
  return {};
}

bool PlayerWalk::RepeatDue(int64_t step) const { return step - lastAttempt_ >= kPushRepeat; }

bool PlayerWalk::Advance(Game& g, float speed, float dt, Trigger& leave, Trigger& enter) {
  // Taken before AdvanceWalk gets the position to change.
  const int oldX = Cell(g.PlayerX), oldY = Cell(g.PlayerY);
  AdvanceWalk(g.PlayerX, g.PlayerY, motion_, speed, dt);
  if (!motion_.Arrived) return false;
  // Cleared so that one arrival is reported once. Until an arrival, leave and enter keep what the
  // caller had in them.
  motion_.Arrived = false;
  leave = enter = {};
  if (!HasEvents(g)) return true;
  const int x = Cell(g.PlayerX), y = Cell(g.PlayerY);
  if (g.EventCells.Inside(oldX, oldY)) leave = {g.EventCells(oldX, oldY).LeaveScript, "leave"};
  if (g.EventCells.Inside(x, y)) enter = {g.EventCells(x, y).EnterScript, "enter"};
  return true;
}

Trigger PlayerWalk::Use(Game& g, const std::vector<FigureMotion>& npcs) const {
  int dx = 0, dy = 0;
  DirectionStep(g.PlayerDirection, dx, dy);
  const int x = Cell(g.PlayerX) + dx, y = Cell(g.PlayerY) + dy;
  // The NPC goes before the cell: even if its script is empty, it turns round and the cell's use
  // script is not returned.
  if (const int n = NpcAt(g, npcs, x, y)) {
    g.Npcs[n].Direction = Opposite(g.PlayerDirection);
    return {g.Npcs[n].Script, "npc"};
  }
  if (HasEvents(g) && g.EventCells.Inside(x, y)) return {g.EventCells(x, y).UseScript, "use"};
  return {};
}
