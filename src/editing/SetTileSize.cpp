// Changing the tile size.
#include "editing/SetTileSize.h"

namespace {

class TileSize : public EditCommand {
 public:
  TileSize(Integer w, Integer h) : w_(w), h_(h) {}
  void Apply(GameData& g) override {
    // Read on every apply, so Revert restores the size that the latest apply found.
    oldW_ = g.TileWidth;
    oldH_ = g.TileHeight;
    g.TileWidth = w_;
    g.TileHeight = h_;
  }
  void Revert(GameData& g) override {
    g.TileWidth = oldW_;
    g.TileHeight = oldH_;
  }
  std::string Label() const override { return "Tilegröße"; }
  size_t Bytes() const override { return sizeof(*this); }
  unsigned Effect() const override { return kEditTileSize; }
  // The first step's old size stays: 16 to 32 and then 32 to 48 becomes 16 to 48. Nothing is
  // written to the data, which must already hold the next size.
  bool Merge(EditCommand& next) override {
    auto* n = dynamic_cast<TileSize*>(&next);
    if (!n) return false;
    w_ = n->w_;
    h_ = n->h_;
    return true;
  }

 private:
  Integer w_, h_;
  Integer oldW_ = 0, oldH_ = 0;
};

}  // namespace

std::unique_ptr<EditCommand> SetTileSize(Integer w, Integer h) {
  return std::make_unique<TileSize>(w, h);
}
