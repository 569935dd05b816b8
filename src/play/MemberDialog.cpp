// Choosing a party member.
#include "play/MemberDialog.h"

#include "script/FightRules.h"
#include "script/Game.h"

// Party numbers count from 1 and the dead leave gaps: with member 2 of three dead the result is 1,
// 3.
std::vector<int> LivingMembers(const Game& g) {
  std::vector<int> r;
  for (int n = 1; n <= g.PartyCount(); ++n)
    if (IsFighterAlive(g, true, n)) r.push_back(n);
  return r;
}

bool MemberDialog::Open(Game& g, int64_t) {
  // Nobody to choose: the choice is over before it is shown.
  if (Entries(g) > 0) return false;
  // Take will not run in this case, so the mode is ended here; the user and target stay as they
  // were.
  g.EngineMode = 0;
  return true;
}

int MemberDialog::Entries(const Game& g) const { return static_cast<int>(LivingMembers(g).size()); }

bool MemberDialog::Take(int index, Game& g) {
  // index counts the living from 0, so it must go through the same list the entries came from:
  // with member 2 dead, index 1 is member 3.
  const Integer n = static_cast<Integer>(LivingMembers(g)[static_cast<size_t>(index)]);
  if (g.ChoosingUser) {
    g.UserIndex = n;
    g.UserIsParty = true;
  } else {
    g.TargetIndex = n;
    g.TargetIsParty = true;
  }
  g.EngineMode = 0;
  return true;
}

void MemberDialog::Fill(SceneDialog& d, const Game& g) const {
  d.Kind = kKind;
  d.Pictures = ScenePictureSet::Characters;
  d.Choice = choice_;
  for (int n : LivingMembers(g)) {
    const Character& c = g.Party[n].Char;
    d.Entries.push_back({g.Party[n].Name, c.DooDown,
                         "LP " + std::to_string(c.HP) + "/" + std::to_string(c.MaxHP) + "  MP " +
                             std::to_string(c.MP) + "/" + std::to_string(c.MaxMP),
                         true});
  }
}
