// The member's choices in a fight and the scripts they run.
#include "play/FightMenu.h"

#include "play/FightTurns.h"
#include "script/Game.h"

// Keeps a member's fight menu as a small state: the page shown, the 0-based entry chosen on it,
// and the item numbers behind the two item pages. Key and Choose both end in Take, which switches
// the page or returns the action to carry out, while Fill describes the state for the screen. Open
// comes first, as it sets the member.
void FightMenu::Open(int member) {
  member_ = member;
  page_ = 0;
  choice_ = 0;
}

int FightMenu::Entries() const { return page_ == 0 ? 4 : static_cast<int>(items_.size()); }

FightAction FightMenu::Key(PlayKey key, const Game& g) {
  // Esc leaves a page of spells or things for the main page, its entry chosen.
  if (key == PlayKey::Esc && page_ != 0) {
    // Page numbers equal the 0-based main entries that open them, so leaving page 2 selects
    // "Gegenstand" again.
    choice_ = page_;
    page_ = 0;
    return {};
  }
  const int count = Entries();
  if (count == 0) return {};
  // Adding count - 1 steps back without going negative: from entry 0 of 4, 3 % 4 gives the last.
  if (key == PlayKey::Up) choice_ = (choice_ + count - 1) % count;
  if (key == PlayKey::Down) choice_ = (choice_ + 1) % count;
  if (key == PlayKey::Enter || key == PlayKey::Space) return Take(g);
  return {};
}

FightAction FightMenu::Choose(int n, const Game& g) {
  if (n < 1 || n > Entries()) return {};
  choice_ = n - 1;
  return Take(g);
}

FightAction FightMenu::Take(const Game& g) {
  if (page_ == 0) {
    switch (choice_) {
      case 0: return {FightAction::Kind::Script, AttackScript(g, {true, member_})};
      case 1:
      case 2:
        items_ = choice_ == 1 ? FightSpells(g) : FightThings(g);
        // With nothing to use, the main page stays.
        if (items_.empty()) return {};
        page_ = choice_;
        choice_ = 0;
        return {};
      default: return {FightAction::Kind::Wait, ""};
    }
  }
  const int item = items_[static_cast<size_t>(choice_)];
  page_ = 0;
  return {FightAction::Kind::Script, g.Items[item].FightScript};
}

void FightMenu::Fill(SceneDialog& d, const Game& g) const {
  if (!g.Party.Valid(member_)) return;
  d.Kind = WaitKind::FightMenu;
  d.Title = g.Party[member_].Name;
  d.Choice = choice_;
  if (page_ == 0) {
    const bool spells = !FightSpells(g).empty(), things = !FightThings(g).empty();
    d.Entries = {{"Angriff", 0, "", true},
                 {"Zauber", 0, "", spells},
                 {"Gegenstand", 0, "", things},
                 {"Abwarten", 0, "", true}};
    return;
  }
  d.Pictures = ScenePictureSet::Items;
  for (int i : items_)
    d.Entries.push_back({g.Items[i].Name, g.Items[i].Doodad, std::to_string(g.Items[i].Number), true});
}
