// The start menu, before "autoexec.skr" runs: "Neues Spiel", "Fortsetzen" (the newest slot),
// "Laden" (the slots) and "Beenden", over the game's title picture or its name.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "play/InputEvent.h"
#include "play/Scene.h"

struct StartAction {
  enum class Kind { None, NewGame, Load, Quit };
  Kind What = Kind::None;
  int Slot = 0;  // Load: 1..3
};

class StartMenu {
 public:
  // slotText(n): what slot n shows ("" when it is empty); newest: the slot saved last, 0 for
  // none.
  StartMenu(std::string title, std::function<std::string(int)> slotText, int newest)
      : title_(std::move(title)), slotText_(std::move(slotText)), newest_(newest) {}

  // Up and Down move the choice, Enter or Space take it, Esc goes back from the slots.
  StartAction Key(PlayKey key);
  // Takes entry n (1-based) of the page shown.
  StartAction Choose(int n);
  int Entries() const;
  void Fill(SceneDialog& d) const;

 private:
  std::vector<SceneEntry> Page() const;
  StartAction Take();

  std::string title_;
  std::function<std::string(int)> slotText_;
  int newest_ = 0;
  bool slots_ = false;  // the page of slots ("Laden")
  int choice_ = 0;
};
