// The enemy choice (screen 18, EngineMode 13): an arrow over the enemies on the field, moved by
// the arrow keys; the choice sets TargetIndex with TargetIsParty False.
#pragma once
#include <vector>

#include "play/ChoiceDialog.h"

class EnemyDialog : public ChoiceDialog {
 public:
  static constexpr WaitKind kKind = WaitKind::EnemyChoice;
  bool Open(Game& g, int64_t step) override;
  int Entries(const Game& g) const override;
  void Fill(SceneDialog& d, const Game& g) const override;

 protected:
  bool Take(int index, Game& g) override;
  bool Sideways() const override { return true; }
};

// The living enemies standing on the field, in enemy order.
std::vector<int> ChoosableEnemies(const Game& g);
