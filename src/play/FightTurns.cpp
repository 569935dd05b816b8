// The turn order and the fight menu's choices.
#include "play/FightTurns.h"

#include "script/Game.h"

namespace {

// Works out turn order, the end of the fight and the usable attacks and items from the Game's
// party and enemy lists; its only lasting mark is Acted on each fighter. A round is ClearActed
// once, then NextFighter and MarkActed by turns until NextFighter gives Index 0; without the mark
// the same fighter would be picked again. Ini, slot and life are read afresh at each pick, so a
// change during the round counts from the next turn on.
const Character* CharOf(const Game& g, Fighter f) {
  if (f.Party) return g.Party.Valid(f.Index) ? &g.Party[f.Index].Char : nullptr;
  return g.Enemies.Valid(f.Index) ? &g.Enemies[f.Index].Char : nullptr;
}

// A living fighter with slot 0 or a slot beyond NpcCount gets no turn, yet FightDecided still
// counts it as alive.
bool OnField(const Game& g, int slot) { return slot >= 1 && slot <= g.NpcCount(); }

std::vector<int> UsableItems(const Game& g, int type, bool mustBeVisible) {
  std::vector<int> r;
  for (int i = 1; i <= g.ItemCount(); ++i) {
    const Item& it = g.Items[i];
    if (it.ItemType == type && it.Number > 0 && !it.FightScript.empty() &&
        (!mustBeVisible || it.Visible))
      r.push_back(i);
  }
  return r;
}

}  // namespace

Fighter NextFighter(const Game& g) {
  Fighter best;
  // This start value does not compete: while best.Index is 0 the first candidate is taken even
  // with an Ini of 0 or below.
  int bestIni = 0;
  auto consider = [&](bool party, int n, int slot, int acted, int ini) {
    if (acted || !OnField(g, slot) || !IsFighterAlive(g, party, n)) return;
    // Strictly higher only: the party is looked at first, lower numbers before higher ones.
    if (best.Index == 0 || ini > bestIni) {
      best = {party, n};
      bestIni = ini;
    }
  };
  for (int n = 1; n <= g.PartyCount(); ++n)
    consider(true, n, g.Party[n].FighterSlot, g.Party[n].Acted, g.Party[n].Char.Ini);
  for (int n = 1; n <= g.EnemyCount(); ++n)
    consider(false, n, g.Enemies[n].FighterSlot, g.Enemies[n].Acted, g.Enemies[n].Char.Ini);
  return best;
}

void ClearActed(Game& g) {
  for (int n = 1; n <= g.PartyCount(); ++n) g.Party[n].Acted = 0;
  for (int n = 1; n <= g.EnemyCount(); ++n) g.Enemies[n].Acted = 0;
}

void MarkActed(Game& g, Fighter f) {
  if (f.Party && g.Party.Valid(f.Index)) g.Party[f.Index].Acted = 1;
  if (!f.Party && g.Enemies.Valid(f.Index)) g.Enemies[f.Index].Acted = 1;
}

// An empty side counts as beaten, so a fight without enemies is decided at once.
bool FightDecided(const Game& g) {
  bool party = false, enemies = false;
  for (int n = 1; n <= g.PartyCount(); ++n) party = party || IsFighterAlive(g, true, n);
  for (int n = 1; n <= g.EnemyCount(); ++n) enemies = enemies || IsFighterAlive(g, false, n);
  return !party || !enemies;
}

std::string AttackScript(const Game& g, Fighter f) {
  const Character* c = CharOf(g, f);
  if (!c) return "";
  const int wep = c->Wep != 0 ? c->Wep : c->StdWep;
  return g.Items.Valid(wep) ? g.Items[wep].FightScript : "";
}

std::vector<int> FightSpells(const Game& g) { return UsableItems(g, 2, false); }
std::vector<int> FightThings(const Game& g) { return UsableItems(g, 0, true); }
