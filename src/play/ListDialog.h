// The user list (screen 20): the entries with their pictures; the choice sets ListItemValue to
// the entry's Value, Esc (when UserListEscAllowed) closes it with 0. Closing it empties UserList.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "play/ChoiceDialog.h"

class ListDialog : public ChoiceDialog {
 public:
  // question: the lines of the message just before, shown above the list until the choice.
  explicit ListDialog(std::vector<std::string> question = {}) : question_(std::move(question)) {}
  bool Open(Game& g, int64_t step) override;
  bool Key(PlayKey key, Game& g) override;
  int Entries(const Game& g) const override;
  void Fill(SceneDialog& d, const Game& g) const override;

 protected:
  bool Take(int index, Game& g) override;

 private:
  bool Close(Game& g, int value);

  std::vector<std::string> question_;
};
