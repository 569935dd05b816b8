// Changing the map's size, rebuilt from the grid before the gesture.
#include "editing/ResizeMap.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

class MapResize : public EditCommand {
 public:
  MapResize(int w, int h) : w_(std::clamp(w, 1, 32767)), h_(std::clamp(h, 1, 32767)) {}

  // A grid too large for the memory throws std::bad_alloc before anything has changed.
  void Apply(GameData& g) override {
    if (static_cast<long long>(w_) * h_ > kMostMapCells) return;
    Grid<MapCell> next = Build(g.MapCells, g.MapWidth, g.MapHeight);
    before_ = std::move(g.MapCells);
    beforeW_ = g.MapWidth;
    beforeH_ = g.MapHeight;
    Put(g, std::move(next));
    data_ = &g;
  }
  void Revert(GameData& g) override {
    if (!data_) return;  // never applied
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
    Grid<MapCell> rebuilt;
    try {
      rebuilt = n->Build(before_, beforeW_, beforeH_);
    } catch (const std::bad_alloc&) {
      return false;  // the next size stays a step of its own, built from the grid it found
    }
    w_ = n->w_;
    h_ = n->h_;
    Put(*data_, std::move(rebuilt));
    return true;
  }

 private:
  // The map at w_ x h_ from a grid whose map was w x h.
  Grid<MapCell> Build(const Grid<MapCell>& from, int w, int h) const {
    const int keepW = std::min<int>(std::max<int>(w, 0), from.W);
    const int keepH = std::min<int>(std::max<int>(h, 0), from.H);
    Grid<MapCell> next;
    next.W = w_;
    next.H = h_;
    next.cells.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), MapCell{1, 0});
    const int cw = std::min(keepW, w_);
    for (int y = 1; y <= std::min(keepH, h_); ++y) std::copy_n(&from.At(1, y), cw, &next.At(1, y));
    return next;
  }
  void Put(GameData& g, Grid<MapCell>&& next) const {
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
