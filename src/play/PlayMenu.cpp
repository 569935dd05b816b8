// The game menu's pages and their entries.
#include "play/PlayMenu.h"

#include "script/Game.h"

namespace {

// Take switches on the position in this list, and Entries finds the save entry by its text, so
// both must follow a change here. The split literal keeps the "c" from being read as another hex
// digit of \xFC.
const char* const kMain[] = {"Party", "Inventar", "Speichern", "Laden", ("Zur\xFC" "ck"), "Beenden"};

std::string Num(long long v) { return std::to_string(v); }

std::string ItemName(const Game& g, int n) {
  return g.Items.Valid(n) ? g.Items[n].Name : std::string("-");
}

}  // namespace

// Both the rows of the inventory page and Take use this list, so a row leads to the right item: if
// only items 2 and 5 are carried and visible, the second row is item 5.
std::vector<int> InventoryItems(const Game& g) {
  std::vector<int> r;
  for (int i = 1; i <= g.ItemCount(); ++i)
    if (g.Items[i].Visible && g.Items[i].Number > 0) r.push_back(i);
  return r;
}

void PlayMenu::Open() {
  open_ = true;
  page_ = Page::Main;
  choice_ = 0;
}

// Built anew from the game at each call, so the number of rows can change between two keys while
// choice_ stays.
std::vector<SceneEntry> PlayMenu::Entries(const Game& g) const {
  std::vector<SceneEntry> r;
  switch (page_) {
    case Page::Main:
      for (const char* t : kMain) {
        const std::string s = t;
        // A disabled entry keeps its place, so positions do not shift; the cursor can stand on it,
        // but Take refuses it.
        r.push_back({s, 0, "", s != "Speichern" || g.SavingAllowed});
      }
      break;
    case Page::Party:
      // A row per member, short enough to leave the name its room; Enter shows the rest.
      for (int n = 1; n <= g.PartyCount(); ++n) {
        const Character& c = g.Party[n].Char;
        const std::string detail = "Stufe " + Num(LevelForExperience(c.EP)) + "  LP " +
                                   Num(c.HP) + "/" + Num(c.MaxHP) + "  MP " + Num(c.MP) + "/" +
                                   Num(c.MaxMP);
        r.push_back({g.Party[n].Name, c.DooDown, detail, true});
      }
      break;
    case Page::Member:
      // A member number that is not valid gives a page without rows.
      if (g.Party.Valid(member_)) {
        const Character& c = g.Party[member_].Char;
        r = {{"Stufe", 0, Num(LevelForExperience(c.EP)), true},
             {"LP", 0, Num(c.HP) + "/" + Num(c.MaxHP), true},
             {"MP", 0, Num(c.MP) + "/" + Num(c.MaxMP), true},
             {"EP", 0, Num(c.EP), true},
             {"Waffe", 0, ItemName(g, c.Wep), true},
             {"R\xFCstung", 0, ItemName(g, c.Arm), true}};
      }
      break;
    case Page::Inventory:
      for (int i : InventoryItems(g))
        r.push_back({g.Items[i].Name, g.Items[i].Doodad, Num(g.Items[i].Number), true});
      break;
    case Page::Save:
    case Page::Load:
      for (int s = 1; s <= 3; ++s) {
        // An empty info text means an empty slot: it can be saved to but not loaded. slotInfo_ is
        // asked for all three slots each time the entries are built, also on every key press.
        const std::string info = slotInfo_ ? slotInfo_(s) : "";
        r.push_back({"Spielstand " + Num(s), 0, info.empty() ? "leer" : info,
                     page_ == Page::Save || !info.empty()});
      }
      break;
  }
  return r;
}

void PlayMenu::Fill(SceneDialog& d, const Game& g) const {
  d = SceneDialog{};
  d.Kind = WaitKind::Menu;
  // Indexed by the page's number, so the order must match Page; the member page is handled first
  // and shows the member's name.
  static const char* const kTitles[] = {"Men\xFC", "Party", "Inventar", "Speichern", "Laden"};
  d.Title = page_ == Page::Member ? (g.Party.Valid(member_) ? g.Party[member_].Name : "")
                                  : kTitles[static_cast<int>(page_)];
  d.Entries = Entries(g);
  d.Pictures = page_ == Page::Inventory ? ScenePictureSet::Items
               : page_ == Page::Party   ? ScenePictureSet::Characters
                                        : ScenePictureSet::None;
  d.Choice = choice_;
}

MenuAction PlayMenu::Key(PlayKey key, const Game& g) {
  const int count = static_cast<int>(Entries(g).size());
  switch (key) {
    case PlayKey::Up:
      // count is added before the remainder so that it never goes negative: from 0 with six
      // entries, 5 % 6 lands on the last. An empty page is skipped, as the remainder by 0 is
      // undefined.
      if (count) choice_ = (choice_ + count - 1) % count;
      break;
    case PlayKey::Down:
      if (count) choice_ = (choice_ + 1) % count;
      break;
    case PlayKey::Enter:
    case PlayKey::Space:
      return Take(g);
    case PlayKey::Esc:
      if (page_ == Page::Main) {
        open_ = false;
        return {MenuAction::Kind::Close, 0};
      }
      if (page_ == Page::Member) {
        page_ = Page::Party;
        // member_ counts from 1 and rows from 0: the cursor returns to the member just looked at.
        choice_ = member_ - 1;
        break;
      }
      // Works because a page's number is one above its entry in kMain: the save page is 3 and its
      // entry 2.
      choice_ = static_cast<int>(page_) - 1;  // back to the entry that opened the page
      page_ = Page::Main;
      break;
    default:
      break;
  }
  return {};
}

// entry counts from 1. The cursor moves there even when the entry is disabled and Take then does
// nothing.
MenuAction PlayMenu::Choose(int entry, const Game& g) {
  const int count = static_cast<int>(Entries(g).size());
  if (entry < 1 || entry > count) return {};
  choice_ = entry - 1;
  return Take(g);
}

MenuAction PlayMenu::Take(const Game& g) {
  const std::vector<SceneEntry> entries = Entries(g);
  // Enter on an empty page, or a cursor left behind by a list that shrank, ends here; the indexing
  // below relies on it.
  if (choice_ < 0 || choice_ >= static_cast<int>(entries.size())) return {};
  if (!entries[static_cast<size_t>(choice_)].Enabled) return {};
  switch (page_) {
    case Page::Main:
      switch (choice_) {
        case 0: page_ = Page::Party; break;
        case 1: page_ = Page::Inventory; break;
        case 2: page_ = Page::Save; break;
        case 3: page_ = Page::Load; break;
        case 4: open_ = false; return {MenuAction::Kind::Close, 0};
        case 5: open_ = false; return {MenuAction::Kind::Quit, 0};
      }
      // Each page starts at its first row; the old cursor could lie beyond a shorter list.
      choice_ = 0;
      return {};
    case Page::Party:
      member_ = choice_ + 1;
      page_ = Page::Member;
      choice_ = 0;
      return {};
    case Page::Member:
      return {};
    case Page::Inventory: {
      const std::vector<int> items = InventoryItems(g);
      // The menu only closes and reports the item's number; using it is left to the caller, as are
      // saving and loading below.
      open_ = false;
      return {MenuAction::Kind::UseItem, items[static_cast<size_t>(choice_)]};
    }
    case Page::Save:
      open_ = false;
      // Rows count from 0, slots from 1 to 3 as in Entries.
      return {MenuAction::Kind::Save, choice_ + 1};
    case Page::Load:
      open_ = false;
      return {MenuAction::Kind::Load, choice_ + 1};
  }
  return {};
}
