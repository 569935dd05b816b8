// The user list (screen 20): the entries with their pictures; the choice sets ListItemValue to
// the entry's Value, Esc (when UserListEscAllowed) closes it with 0. Closing it empties UserList.
#pragma once
#include "play/ChoiceDialog.h"

class ListDialog : public ChoiceDialog {
 public:
  bool Open(Game& g, int64_t step) override;
  bool Key(PlayKey key, Game& g) override;
  int Entries(const Game& g) const override;
  void Fill(SceneDialog& d, const Game& g) const override;

 protected:
  bool Take(int index, Game& g) override;

 private:
  bool Close(Game& g, int value);
};
