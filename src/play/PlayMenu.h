// The menu Esc opens outside a run: party, inventory, saving and loading, quitting.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "play/InputEvent.h"
#include "play/Scene.h"

struct Game;

// What a key or choice in the menu asks the game loop to do.
struct MenuAction {
  enum class Kind { None, Close, Quit, UseItem, Save, Load };
  Kind What = Kind::None;
  int Number = 0;  // the item, or the slot 1..3
};

class PlayMenu {
 public:
  // Member: the details of one member of the party page.
  enum class Page { Main, Party, Inventory, Save, Load, Member };

  // slotInfo(n) describes save slot n ("" when it is empty).
  explicit PlayMenu(std::function<std::string(int)> slotInfo) : slotInfo_(std::move(slotInfo)) {}

  bool IsOpen() const { return open_; }
  void Open();
  void Close() { open_ = false; }
  Page CurrentPage() const { return page_; }

  // Up and Down move the choice, Enter or Space take it, Esc goes back (closing from the
  // main page).
  MenuAction Key(PlayKey key, const Game& g);
  // Takes the entry number (1-based) of the page shown.
  MenuAction Choose(int entry, const Game& g);
  // The page as the Scene shows it.
  void Fill(SceneDialog& d, const Game& g) const;

 private:
  std::vector<SceneEntry> Entries(const Game& g) const;
  MenuAction Take(const Game& g);

  std::function<std::string(int)> slotInfo_;
  bool open_ = false;
  Page page_ = Page::Main;
  int choice_ = 0;
  int member_ = 0;  // the member of the Member page
};

// The visible items with Number above 0, in item order: what "Inventar" lists.
std::vector<int> InventoryItems(const Game& g);
