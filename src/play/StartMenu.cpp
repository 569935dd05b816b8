// The start menu's pages and choices.
#include "play/StartMenu.h"

#include <vector>

// Runs a menu of two pages, where slots_ tells which page is shown and choice_ is the zero-based
// entry on it. Page builds the entries afresh for each use, Key and Choose set the choice, and
// Take turns an enabled entry into an action or opens the slot page. Fill copies the same state
// into the dialog.
std::vector<SceneEntry> StartMenu::Page() const {
  if (!slots_)
    return {{"Neues Spiel", 0, "", true},
            {"Fortsetzen", 0, newest_ ? slotText_(newest_) : "", newest_ != 0},
            {"Laden", 0, "", newest_ != 0},
            {"Beenden", 0, "", true}};
  std::vector<SceneEntry> r;
  for (int s = 1; s <= 3; ++s) {
    const std::string text = slotText_(s);
    r.push_back({"Spielstand " + std::to_string(s), 0, text.empty() ? "leer" : text, !text.empty()});
  }
  return r;
}

int StartMenu::Entries() const { return static_cast<int>(Page().size()); }

StartAction StartMenu::Key(PlayKey key) {
  const int count = Entries();
  switch (key) {
    // Adding count - 1 keeps the left side of % from going negative: from 0 of 4 entries, 3 % 4
    // gives the last one.
    case PlayKey::Up: choice_ = (choice_ + count - 1) % count; break;
    case PlayKey::Down: choice_ = (choice_ + 1) % count; break;
    case PlayKey::Enter:
    case PlayKey::Space: return Take();
    case PlayKey::Esc:
      if (slots_) {
        slots_ = false;
        choice_ = 2;
      }
      break;
    default: break;
  }
  return {};
}

StartAction StartMenu::Choose(int n) {
  if (n < 1 || n > Entries()) return {};
  choice_ = n - 1;
  return Take();
}

StartAction StartMenu::Take() {
  const std::vector<SceneEntry> page = Page();
  if (!page[static_cast<size_t>(choice_)].Enabled) return {};
  if (slots_) return {StartAction::Kind::Load, choice_ + 1};
  switch (choice_) {
    case 0: return {StartAction::Kind::NewGame, 0};
    case 1: return {StartAction::Kind::Load, newest_};
    case 2:
      slots_ = true;
      // "Laden" is enabled only when newest_ is not 0, so this index starts at 0 or above.
      choice_ = newest_ - 1;
      return {};
    default: return {StartAction::Kind::Quit, 0};
  }
}

void StartMenu::Fill(SceneDialog& d) const {
  d.Kind = WaitKind::StartMenu;
  d.Title = slots_ ? "Laden" : title_;
  d.StartSlots = slots_;
  d.Entries = Page();
  d.Choice = choice_;
}
