// The member choice (screen 19, EngineMode 7): the living party with LP and MP. The choice sets
// UserIndex when ChoosingUser, else TargetIndex, on the party's side; Esc is not possible.
#pragma once
#include <vector>

#include "play/ChoiceDialog.h"

class MemberDialog : public ChoiceDialog {
 public:
  static constexpr WaitKind kKind = WaitKind::MemberChoice;
  bool Open(Game& g, int64_t step) override;
  int Entries(const Game& g) const override;
  void Fill(SceneDialog& d, const Game& g) const override;

 protected:
  bool Take(int index, Game& g) override;
};

// The party members alive, in party order.
std::vector<int> LivingMembers(const Game& g);
