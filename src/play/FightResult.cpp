// The result of a test fight and what comes after it.
#include "play/FightResult.h"

// Lets the player pick between another test fight and the end; the object keeps the highlighted
// entry, and the caller acts on the Action returned.
FightResult::Action FightResult::Key(PlayKey key) {
  // The subtraction swaps 0 and 1, so both keys wrap around the two entries.
  if (key == PlayKey::Up || key == PlayKey::Down) choice_ = 1 - choice_;
  if (key == PlayKey::Esc) return Action::Close;
  if (key == PlayKey::Enter || key == PlayKey::Space) return Choose(choice_ + 1);
  return Action::None;
}

FightResult::Action FightResult::Choose(int n) {
  if (n == 1) return Action::Again;
  if (n == 2) return Action::Close;
  return Action::None;
}

void FightResult::Fill(SceneDialog& d) const {
  d.Kind = WaitKind::FightResult;
  d.Title = outcome_ == Outcome::Won    ? "Kampf gewonnen"
            : outcome_ == Outcome::Lost ? "Kampf verloren"
                                        : "Kampf beendet";
  d.Entries = {{"Noch einmal", 0, "", true}, {"Beenden", 0, "", true}};
  d.Choice = choice_;
}
