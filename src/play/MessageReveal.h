// A message page appearing letter by letter, 100 letters a second, as the play window and the
// browser show it (a key shows the rest at once).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "play/Scene.h"

class MessageReveal {
 public:
  // The letters of the scene's message page to draw now, -1 for the whole page (or when no
  // message is open). A new page starts from none, unless instant.
  int Letters(const Scene& s, bool instant) {
    if (s.Dialog.Kind != WaitKind::Message) {
      page_ = -1;
      shown_.clear();
      complete_ = true;
      return -1;
    }
    if (s.Dialog.Page != page_ || s.Dialog.Lines != shown_) {
      page_ = s.Dialog.Page;
      shown_ = s.Dialog.Lines;
      start_ = s.Step;
      complete_ = instant;
    }
    if (complete_) return -1;
    int total = 0;
    for (const std::string& l : shown_) total += static_cast<int>(l.size());
    const int64_t letters = s.Step - start_;
    if (letters >= total) {
      complete_ = true;
      return -1;
    }
    return static_cast<int>(letters);
  }
  // The whole page shows.
  bool Complete() const { return complete_; }
  void ShowWhole() { complete_ = true; }

 private:
  int page_ = -1;
  std::vector<std::string> shown_;
  int64_t start_ = 0;
  bool complete_ = true;
};
