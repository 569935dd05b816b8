// Adding and deleting entries, with the renumbering of the animation chains.
#include "editing/EntryEdits.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "editing/EntryLists.h"
#include "gamedata/Animation.h"
#include "gamedata/Text.h"

namespace {

template <typename T>
constexpr bool kChained = requires(T t) { t.Anim; };

// The labels of adding and of deleting an entry of each list.
struct EntryLabels {
  const char* insert;
  const char* remove;
};
constexpr EntryLabels LabelsOf(const Tile*) { return {"Tile hinzufügen", "Tile löschen"}; }
constexpr EntryLabels LabelsOf(const Doodad*) { return {"Doodad hinzufügen", "Doodad löschen"}; }
constexpr EntryLabels LabelsOf(const Character*) { return {"Neuer Charakter", "Charakter löschen"}; }
constexpr EntryLabels LabelsOf(const Item*) { return {"Neues Item", "Item löschen"}; }

// Insert (with a record) or delete at one number. The first apply works on the list; from then
// on the list before and the list after trade places, so undo and redo restore exactly.
template <typename T>
class EntryEdit : public EditCommand {
 public:
  EntryEdit(EntryList<T> list, int at, const T* inserted)
      : list_(list), at_(at), insert_(inserted != nullptr) {
    if (inserted) record_ = *inserted;
  }

  void Apply(GameData& g) override {
    if (!list_) return;
    OneBasedList<T>& l = list_(g);
    if (done_) {
      l.v.swap(other_);
      TradeTerrains(g);
    } else {
      const int n = l.Count();
      if (insert_ ? (at_ < 1 || at_ > n + 1 || n >= kMostEntries) : !l.Valid(at_)) return;
      other_ = l.v;
      if (insert_)
        Insert();
      else
        Delete();
      l.v.swap(other_);
      if constexpr (std::is_same_v<T, Tile>)
        otherTerrains_ = RenumberTerrainTiles(g.TilesetTerrains, at_, insert_ ? 1 : -1);
      TradeTerrains(g);
      done_ = true;
    }
    if constexpr (kChained<T>) RestartAnimation(g);
  }
  void Revert(GameData& g) override {
    if (!done_) return;
    list_(g).v.swap(other_);
    TradeTerrains(g);
    if constexpr (kChained<T>) RestartAnimation(g);
  }
  std::string Label() const override {
    return insert_ ? LabelsOf(&record_).insert : LabelsOf(&record_).remove;
  }
  size_t Bytes() const override {
    return sizeof(*this) + other_.capacity() * sizeof(T) + otherTerrains_.Tiles.size() * 64;
  }
  unsigned Effect() const override { return EntryEffect(&record_); }

 private:
  // The tileset's terrains name tiles by number, so they move with the tiles.
  void TradeTerrains(GameData& g) {
    if constexpr (std::is_same_v<T, Tile>) std::swap(g.TilesetTerrains, otherTerrains_);
  }

  // Both work on other_, a copy of the list's entries.
  void Insert() {
    if constexpr (kChained<T>)
      for (size_t i = 1; i < other_.size(); ++i)
        if (other_[i].Anim >= at_ && other_[i].Anim < kMostEntries) ++other_[i].Anim;
    other_.insert(other_.begin() + at_, record_);
  }
  void Delete() {
    other_.erase(other_.begin() + at_);
    if constexpr (kChained<T>)
      for (size_t i = 1; i < other_.size(); ++i) {
        Integer& a = other_[i].Anim;
        if (a < at_) continue;
        --a;
        if (a == 0) a = static_cast<Integer>(i);
      }
  }

  EntryList<T> list_;
  int at_;
  bool insert_;
  T record_{};
  bool done_ = false;
  std::vector<T> other_;  // the entries (element 0 included) not in the list now
  TerrainSet otherTerrains_;  // for tiles: the terrains that go with other_
};

template <typename T>
std::unique_ptr<EditCommand> Insert(EntryList<T> list, int at, const T& record) {
  return std::make_unique<EntryEdit<T>>(list, at, &record);
}

template <typename T>
std::unique_ptr<EditCommand> Delete(EntryList<T> list, int index) {
  return std::make_unique<EntryEdit<T>>(list, index, nullptr);
}

// The name and the doodads of the set of one kind; null for a kind that names no set.
struct DoodadSet {
  const std::string* name = nullptr;
  const OneBasedList<Doodad>* doodads = nullptr;
};

DoodadSet SetOf(const GameData& g, DoodadSetKind kind) {
  switch (kind) {
    case MapDoodads: return {&g.DoodadSetName, &g.Doodads};
    case CharDoodadSet: return {&g.CharDoodadSetName, &g.CharDoodads};
    case ItemDoodadSet: return {&g.ItemDoodadSetName, &g.ItemDoodads};
  }
  return {};
}

}  // namespace

std::unique_ptr<EditCommand> InsertTile(int at, const Tile& tile) { return Insert(TileList, at, tile); }
std::unique_ptr<EditCommand> DeleteTile(int index) { return Delete(TileList, index); }
std::unique_ptr<EditCommand> InsertDoodad(DoodadSetKind kind, int at, const Doodad& doodad) {
  return Insert(DoodadList(kind), at, doodad);
}
std::unique_ptr<EditCommand> DeleteDoodad(DoodadSetKind kind, int index) {
  return Delete(DoodadList(kind), index);
}
std::unique_ptr<EditCommand> InsertCharacter(int at, const Character& character) {
  return Insert(CharacterList, at, character);
}
std::unique_ptr<EditCommand> DeleteCharacter(int index) { return Delete(CharacterList, index); }
std::unique_ptr<EditCommand> InsertItem(int at, const Item& item) { return Insert(ItemList, at, item); }
std::unique_ptr<EditCommand> DeleteItem(int index) { return Delete(ItemList, index); }

EntryAddition AddTile(const GameData& g, int selected, Integer x, Integer y, Integer anim) {
  if (g.TilesetName.empty()) return {};
  // The selection is taken against the count before the new tile: a selection just past the end
  // would otherwise place the tile beyond the list.
  const int at = g.Tiles.Valid(selected) ? selected + 1 : g.TileCount() + 1;
  return {InsertTile(at, Tile{x, y, anim}), at};
}

EntryAddition AddDoodad(const GameData& g, int selected, DoodadSetKind kind) {
  const DoodadSet set = SetOf(g, kind);
  if (!set.name || TrimSpaces(*set.name).empty()) return {};
  const OneBasedList<Doodad>& l = *set.doodads;
  const int sel = selected;
  if (!l.Valid(sel)) {
    const int at = l.Count() + 1;
    return {InsertDoodad(kind, at, Doodad{0, 0, 0, 0, 8, 8, static_cast<Integer>(at)}), at};
  }
  Doodad copy = l[sel];
  if (copy.Anim == sel)
    copy.Anim = static_cast<Integer>(sel + 1);
  else if (copy.Anim > sel && copy.Anim < kMostEntries)
    ++copy.Anim;
  return {InsertDoodad(kind, sel + 1, copy), sel + 1};
}
