// The screen after a test fight ("Kampf testen"): won, lost or ended by its rounds, and the
// choice of another round or the end of the test.
#pragma once
#include <string>

#include "play/InputEvent.h"
#include "play/Scene.h"

class FightResult {
 public:
  enum class Outcome { Won, Lost, Ended };
  enum class Action { None, Again, Close };

  explicit FightResult(Outcome o) : outcome_(o) {}
  Action Key(PlayKey key);
  // Entry 1 is "Noch einmal", entry 2 "Beenden".
  Action Choose(int n);
  static constexpr int Entries() { return 2; }
  void Fill(SceneDialog& d) const;

 private:
  Outcome outcome_;
  int choice_ = 0;
};
