// Choosing an enemy on the field.
#include "play/EnemyDialog.h"

#include <cmath>

#include "script/FightRules.h"
#include "script/Game.h"

std::vector<int> ChoosableEnemies(const Game& g) {
  std::vector<int> r;
  for (int n = 1; n <= g.EnemyCount(); ++n) {
    const int slot = g.Enemies[n].FighterSlot;
    // The slot must lie within the NPCs, because Fill reads the enemy's position from g.Npcs with
    // it.
    if (slot >= 1 && slot <= g.NpcCount() && IsFighterAlive(g, false, n)) r.push_back(n);
  }
  return r;
}

bool EnemyDialog::Open(Game& g, int64_t) {
  // Nobody to choose: the choice is over before it is shown.
  if (Entries(g) > 0) return false;
  // Take is not called on this path, so the mode is put back here as well.
  g.EngineMode = 0;
  return true;
}

int EnemyDialog::Entries(const Game& g) const {
  return static_cast<int>(ChoosableEnemies(g).size());
}

bool EnemyDialog::Take(int index, Game& g) {
  // index counts among the enemies choosable now, not all of them: with only 1 and 3 left, index 1
  // targets enemy 3.
  g.TargetIndex = static_cast<Integer>(ChoosableEnemies(g)[static_cast<size_t>(index)]);
  g.TargetIsParty = false;
  g.EngineMode = 0;
  return true;
}

void EnemyDialog::Fill(SceneDialog& d, const Game& g) const {
  d.Kind = kKind;
  d.Choice = choice_;
  const std::vector<int> e = ChoosableEnemies(g);
  for (int n : e) d.Entries.push_back({g.Enemies[n].Char.Name, 0, "", true});
  // A list that has grown shorter can leave choice_ past its end; no arrow position is set then.
  if (choice_ < static_cast<int>(e.size())) {
    const Npc& c = g.Npcs[g.Enemies[e[static_cast<size_t>(choice_)]].FighterSlot];
    d.ArrowX = static_cast<int>(std::lround((c.X - 0.5) * g.TileWidth));
    d.ArrowY = static_cast<int>(std::lround((c.Y - 1) * g.TileHeight));
  }
}
