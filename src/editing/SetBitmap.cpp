// Choosing an asset's bitmap.
#include "editing/SetBitmap.h"

#include <utility>

namespace {

class BitmapChoice : public EditCommand {
 public:
  BitmapChoice(BitmapOwner owner, std::string name) : owner_(owner), other_(std::move(name)) {}
  // Apply and revert both trade the name in the data with the one kept here.
  void Apply(GameData& g) override { std::swap(Field(g), other_); }
  void Revert(GameData& g) override { std::swap(Field(g), other_); }
  std::string Label() const override { return "Bitmap wählen"; }
  size_t Bytes() const override { return sizeof(*this) + other_.capacity(); }
  unsigned Effect() const override { return kEditBitmap; }

 private:
  std::string& Field(GameData& g) const {
    return owner_ == BitmapOwner::Tileset ? g.TilesetBitmap : g.DoodadBitmap;
  }
  BitmapOwner owner_;
  std::string other_;
};

}  // namespace

std::unique_ptr<EditCommand> SetBitmap(BitmapOwner owner, std::string name) {
  return std::make_unique<BitmapChoice>(owner, std::move(name));
}
