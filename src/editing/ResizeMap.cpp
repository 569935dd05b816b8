// Changing the map's size, rebuilt from the grid before the gesture.
#include "editing/ResizeMap.h"

#include <algorithm>
#include <utility>

namespace {

class MapResize : public EditCommand {
 public:
  MapResize(int w, int h) : w_(std::clamp(w, 1, 32767)), h_(std::clamp(h, 1, 32767)) {}

  void Apply(GameData& g) override {
    before_ = std::move(g.MapCells);
    beforeW_ = g.MapWidth;
    beforeH_ = g.MapHeight;
    Build(g);
    data_ = &g;
  }
  void Revert(GameData& g) override {
    g.MapCells = std::move(before_);
    g.MapWidth = beforeW_;
    g.MapHeight = beforeH_;
  }
  std::string Label() const override { return "Kartengröße"; }
  size_t Bytes() const override {
    return sizeof(*this) + before_.cells.capacity() * sizeof(MapCell);
  }
  unsigned Effect() const override { return kEditMapSize | kEditMapCells; }

  bool Merge(EditCommand& next) override {
    auto* n = dynamic_cast<MapResize*>(&next);
    // The next size must have been applied to this one's result, in the same data.
    if (!n || !n->data_ || n->data_ != data_ || n->beforeW_ != w_ || n->beforeH_ != h_)
      return false;
    w_ = n->w_;
    h_ = n->h_;
    Build(*data_);
    return true;
  }

 private:
  // The map at w_ x h_ from before_.
  void Build(GameData& g) const {
    const int keepW = std::min<int>(std::max<int>(beforeW_, 0), before_.W);
    const int keepH = std::min<int>(std::max<int>(beforeH_, 0), before_.H);
    Grid<MapCell> next;
    next.W = w_;
    next.H = h_;
    next.cells.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), MapCell{1, 0});
    const int cw = std::min(keepW, w_);
    for (int y = 1; y <= std::min(keepH, h_); ++y)
      std::copy_n(&before_.At(1, y), cw, &next.At(1, y));
    g.MapCells = std::move(next);
    g.MapWidth = static_cast<Integer>(w_);
    g.MapHeight = static_cast<Integer>(h_);
  }

  int w_, h_;
  Grid<MapCell> before_;  // the grid before this step
  Integer beforeW_ = 0, beforeH_ = 0;
  // The data the command was applied to: a merge rebuilds the map there.
  GameData* data_ = nullptr;
};

}  // namespace

std::unique_ptr<EditCommand> ResizeMap(int w, int h) { return std::make_unique<MapResize>(w, h); }
