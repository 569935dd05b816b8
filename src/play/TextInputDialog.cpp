// Typing into the text input and confirming it.
#include "play/TextInputDialog.h"

#include "script/Game.h"

// Keeps the typed text in edit_ and copies it to the game's InputText only on confirmation; Enter
// confirms the text as it stands.
bool TextInputDialog::Key(PlayKey key, Game& g) {
  return key == PlayKey::Enter && Type(edit_, true, g);
}

bool TextInputDialog::Type(const std::string& text, bool confirm, Game& g) {
  edit_ = text;
  if (confirm) g.InputText = edit_;
  return confirm;
}

void TextInputDialog::Fill(SceneDialog& d, const Game&) const {
  d.Kind = WaitKind::TextInput;
  d.Title = title_;
  d.Edit = edit_;
}
