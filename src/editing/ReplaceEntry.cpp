// Replacing one entry's record, for every entry list.
#include "editing/ReplaceEntry.h"

#include <utility>

#include "editing/EntryLists.h"

namespace {

template <typename T>
class Replace : public EditCommand {
 public:
  Replace(EntryList<T> list, int index, const T& value, std::string label)
      : list_(list), index_(index), now_(value), label_(std::move(label)) {}

  // The outcome is recorded in applied_ on every call, so a redo checks the index again and Revert
  // knows whether there is anything to undo.
  void Apply(GameData& g) override {
    if (!list_) return;
    OneBasedList<T>& l = list_(g);
    applied_ = l.Valid(index_);
    if (!applied_) return;
    // The old record may be moved out because the next line overwrites its slot; now_ is copied
    // in, so it is still there for a redo.
    old_ = std::move(l[index_]);
    l[index_] = now_;
  }
  void Revert(GameData& g) override {
    if (applied_) list_(g)[index_] = old_;
  }
  std::string Label() const override { return label_; }
  size_t Bytes() const override { return sizeof(*this) + label_.capacity(); }
  unsigned Effect() const override { return EntryEffect(&now_); }
  // Keeps this step's old_ and takes over the later now_: HP going 1, 12, 120 becomes one step
  // whose revert restores the record from before the 1. The game data is not touched here.
  bool Merge(EditCommand& next) override {
    auto* n = dynamic_cast<Replace*>(&next);
    // Every doodad set uses the same Replace<Doodad>, so the cast cannot tell them apart;
    // comparing list_ does.
    if (!n || n->list_ != list_ || n->index_ != index_ || n->label_ != label_) return false;
    // A step that changed nothing must not hand its value to one that did, or a redo would write
    // it.
    if (n->applied_ != applied_) return false;
    now_ = std::move(n->now_);
    return true;
  }

 private:
  EntryList<T> list_;
  int index_;
  T now_, old_;
  std::string label_;
  bool applied_ = false;
};

template <typename T>
std::unique_ptr<EditCommand> Make(EntryList<T> list, int index, const T& value, std::string label) {
  return std::make_unique<Replace<T>>(list, index, value, std::move(label));
}

}  // namespace

std::unique_ptr<EditCommand> ReplaceTile(int index, const Tile& tile, std::string label) {
  return Make(TileList, index, tile, std::move(label));
}

std::unique_ptr<EditCommand> ReplaceDoodad(DoodadSetKind set, int index, const Doodad& doodad,
                                           std::string label) {
  return Make(DoodadList(set), index, doodad, std::move(label));
}

std::unique_ptr<EditCommand> ReplaceCharacter(int index, const Character& character,
                                              std::string label) {
  return Make(CharacterList, index, character, std::move(label));
}

std::unique_ptr<EditCommand> ReplaceItem(int index, const Item& item, std::string label) {
  return Make(ItemList, index, item, std::move(label));
}
