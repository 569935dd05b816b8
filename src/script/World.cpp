// The runtime world's queries and game rules: living fighters, levels, probes, the reset.
#include "script/World.h"

#include <cmath>

#include "script/Game.h"

Long ClockNow(Game& g) { return static_cast<Long>(g.Clock()); }

Single RandomSingle(Game& g) {
  double r = g.Random();
  if (!(r >= 0.0)) r = 0.0;  // also catches NaN
  Single s = static_cast<Single>(r);
  // A double just below 1 may round up to 1.0f; keep the half-open range.
  if (s >= 1.0f) s = std::nextafter(1.0f, 0.0f);
  return s;
}

bool IsFighterAlive(const Game& g, bool party, int n) {
  if (party) {
    if (!g.Party.Valid(n)) return false;
    const PartyMember& m = g.Party[n];
    return m.State != 0 && m.Char.HP > 0;
  }
  if (!g.Enemies.Valid(n)) return false;
  const Enemy& e = g.Enemies[n];
  return e.State != 0 && e.Char.HP > 0;
}

Integer LevelForExperience(Long ep) {
  // Level L covers up to 5 * L * (L + 1) EP; beyond level 100 nothing changes.
  Integer level = 0;
  while (level < 100 && 5LL * level * (level + 1) < ep) ++level;
  return level < 1 ? 1 : level;
}

bool RollProbe(Game& g, Integer value, Integer level) {
  double s = value > 100 ? 100 : value;
  double p = 1.0 - 1.0 / (s / level + 1.0);
  // Level 0 and s = -level divide by zero: 0/0 fails (as value 0 does), x/0 follows the sign.
  if (std::isnan(p)) p = 0.0;
  Single ps = static_cast<Single>(p);
  Single r = RandomSingle(g);
  return r <= ps;
}

Integer FirstLivingMember(const Game& g) {
  for (int n = 1; n <= g.PartyCount(); ++n)
    if (IsFighterAlive(g, true, n)) return static_cast<Integer>(n);
  return 0;
}

void ResetRuntimeLists(RuntimeWorld& w) {
  w.Enemies.Clear();
  w.WorldChanged = false;
  w.Npcs.Clear();
  w.Party.Clear();
  w.PointsPopups.Clear();
  w.UserList.Clear();
  w.ListItemValue = 0;
  w.ScriptTexts.Clear();
  w.ScriptTexts.Resize(1);
  w.ScriptLevel = 0;
  w.VooDoos.Clear();
}
