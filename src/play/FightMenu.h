// A party member's menu in a fight: "Angriff", "Zauber", "Gegenstand", "Abwarten", with a page
// of the spells or things to use.
#pragma once
#include <string>
#include <vector>

#include "play/InputEvent.h"
#include "play/Scene.h"

struct Game;

// What the member chose to do.
struct FightAction {
  enum class Kind { None, Script, Wait };
  Kind What = Kind::None;
  std::string Script;  // the fight script to run ("" runs nothing: the turn is waited)
};

class FightMenu {
 public:
  // Opens the main page for member (1-based).
  void Open(int member);
  int Member() const { return member_; }
  FightAction Key(PlayKey key, const Game& g);
  // Takes entry n (1-based) of the page shown.
  FightAction Choose(int n, const Game& g);
  int Entries() const;
  void Fill(SceneDialog& d, const Game& g) const;

 private:
  FightAction Take(const Game& g);

  int member_ = 0;
  int page_ = 0;  // 0 the main menu, 1 spells, 2 things
  int choice_ = 0;
  std::vector<int> items_;  // the items of the spells' or things' page
};
