// Paging through a message.
#include "play/MessageDialog.h"

#include "play/MessagePages.h"

MessageDialog::MessageDialog(const std::string& text) : pages_(MessagePages(text)) {}

bool MessageDialog::Key(PlayKey key, Game&) {
  if (key != PlayKey::Enter && key != PlayKey::Space) return false;
  // With two pages the first key gives 1 and goes on, the second gives 2 and ends; page_ then lies
  // past the end, hence the check in Fill.
  return ++page_ >= pages_.size();
}

void MessageDialog::Fill(SceneDialog& d, const Game&) const {
  d.Kind = WaitKind::Message;
  d.Page = static_cast<int>(page_);
  d.PageCount = static_cast<int>(pages_.size());
  if (page_ < pages_.size()) d.Lines = pages_[page_];
}
