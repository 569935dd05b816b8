// The message box: the text a page at a time; Enter or Space turns the page, the last one ends it.
#pragma once
#include <string>
#include <vector>

#include "play/Dialog.h"

class MessageDialog : public Dialog {
 public:
  explicit MessageDialog(const std::string& text);
  bool Open(Game&, int64_t) override { return false; }
  bool Key(PlayKey key, Game& g) override;
  void Fill(SceneDialog& d, const Game& g) const override;
  // The last page, which stays on screen over a list that follows at once (a question).
  const std::vector<std::string>& LastPage() const { return pages_.back(); }

 private:
  std::vector<std::vector<std::string>> pages_;
  size_t page_ = 0;
};
