// Moving through the entries of a choice and taking one.
#include "play/ChoiceDialog.h"

bool ChoiceDialog::Key(PlayKey key, Game& g) {
  const int count = Entries(g);
  // Without entries the remainders below would divide by zero.
  if (count == 0) return false;
  const bool back = key == PlayKey::Up || (Sideways() && key == PlayKey::Left);
  const bool next = key == PlayKey::Down || (Sideways() && key == PlayKey::Right);
  // Adding count first keeps the value from going negative: from 0 of 3 entries, (0 + 3 - 1) % 3
  // gives 2, the last one.
  if (back) choice_ = (choice_ + count - 1) % count;
  if (next) choice_ = (choice_ + 1) % count;
  if (key == PlayKey::Enter || key == PlayKey::Space) return Take(choice_, g);
  return false;
}

bool ChoiceDialog::Choose(int n, Game& g) {
  if (n < 1 || n > Entries(g)) return false;
  choice_ = n - 1;
  return Take(choice_, g);
}
