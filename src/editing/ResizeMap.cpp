// Changing the map's size, rebuilt from the grid before the gesture.
#include "editing/ResizeMap.h"

#include <algorithm>
#include <utility>

namespace {

class MapResize : public EditCommand {
 public:
  MapResize(int w, int h) : w_(std::clamp(w, 1, 32767)), h_(std::clamp(h, 1, 32767)) {}

  // Building the new grid may run out of memory; it happens before anything is taken from the
  // data, so a failed apply or merge leaves the map as it was.
  void Apply(GameData& g) override {
    Grid<MapCell> next = Build(g.MapCells, g.MapWidth, g.MapHeight, w_, h_);
    before_ = std::move(g.MapCells);
    beforeW_ = g.MapWidth;
    beforeH_ = g.MapHeight;
    Install(g, std::move(next), w_, h_);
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
    Grid<MapCell> rebuilt = Build(before_, beforeW_, beforeH_, n->w_, n->h_);
    w_ = n->w_;
    h_ = n->h_;
    Install(*data_, std::move(rebuilt), w_, h_);
    return true;
  }

 private:
  // The map at w x h from the grid `from` of size fromW x fromH.
  static Grid<MapCell> Build(const Grid<MapCell>& from, Integer fromW, Integer fromH, int w, int h) {
    const int keepW = std::min<int>(std::max<int>(fromW, 0), from.W);
    const int keepH = std::min<int>(std::max<int>(fromH, 0), from.H);
    Grid<MapCell> next;
    next.W = w;
    next.H = h;
    next.cells.assign(static_cast<size_t>(w) * static_cast<size_t>(h), MapCell{1, 0});
    const int cw = std::min(keepW, w);
    for (int y = 1; y <= std::min(keepH, h); ++y)
      std::copy_n(&from.At(1, y), cw, &next.At(1, y));
    return next;
  }
  static void Install(GameData& g, Grid<MapCell>&& cells, int w, int h) {
    g.MapCells = std::move(cells);
    g.MapWidth = static_cast<Integer>(w);
    g.MapHeight = static_cast<Integer>(h);
  }

  int w_, h_;
  Grid<MapCell> before_;  // the grid before this step
  Integer beforeW_ = 0, beforeH_ = 0;
  // The data the command was applied to: a merge rebuilds the map there.
  GameData* data_ = nullptr;
};

}  // namespace

std::unique_ptr<EditCommand> ResizeMap(int w, int h) { return std::make_unique<MapResize>(w, h); }
