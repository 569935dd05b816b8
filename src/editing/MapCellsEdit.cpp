// Painting map cells: recorded writes of one layer, and the whole-layer fill.
#include "editing/MapCellsEdit.h"

#include <algorithm>
#include <utility>

#include "editing/LargeLists.h"

MapCellsEdit::MapCellsEdit(MapLayer layer, std::string label)
    : layer_(layer), label_(std::move(label)) {
  records_.reserve(64);  // a click or a short drag never reallocates
}

void MapCellsEdit::Start(GameData& g) {
  const Grid<MapCell>& grid = g.MapCells;
  started_ = true;
  generation_ = grid.generation;
  w_ = static_cast<unsigned>(std::clamp<int>(g.MapWidth, 0, grid.W));
  h_ = static_cast<unsigned>(std::clamp<int>(g.MapHeight, 0, grid.H));
  stride_ = static_cast<unsigned>(grid.W);
  if (layer_ == MapLayer::Tiles) {
    lowest_ = 1;
    highest_ = g.TileCount();
  } else {
    lowest_ = -32768;
    highest_ = 32767;
  }
}

void MapCellsEdit::Apply(GameData& g) {
  MapCell* cells = g.MapCells.cells.data();
  if (layer_ == MapLayer::Tiles)
    for (const Record& r : records_) cells[r.cell].Tile = r.now;
  else
    for (const Record& r : records_) cells[r.cell].Doodad = r.now;
}

void MapCellsEdit::Revert(GameData& g) {
  MapCell* cells = g.MapCells.cells.data();
  if (layer_ == MapLayer::Tiles)
    for (auto r = records_.rbegin(); r != records_.rend(); ++r) cells[r->cell].Tile = r->old;
  else
    for (auto r = records_.rbegin(); r != records_.rend(); ++r) cells[r->cell].Doodad = r->old;
}

size_t MapCellsEdit::Bytes() const {
  return sizeof(*this) + records_.capacity() * sizeof(Record) + label_.capacity();
}

CellArea MapCellsEdit::Cells() const { return AreaOfCells(records_, stride_); }

bool MapCellsEdit::Merge(EditCommand& next) {
  auto* n = dynamic_cast<MapCellsEdit*>(&next);
  if (!n || n->layer_ != layer_ || n->label_ != label_) return false;
  records_.insert(records_.end(), n->records_.begin(), n->records_.end());
  return true;
}

namespace {

// A whole-map fill keeps a block of cells as large as the map. When such a step goes (the
// history drops it), its block waits here for the next fill, which writes into memory already
// taken in instead of fresh pages: on a large map the first touch of fresh memory costs more
// than the fill itself. One block at most, the largest, per thread.
std::vector<MapCell>& SpareBlock() {
  thread_local std::vector<MapCell> spare;
  return spare;
}

class LayerFill : public EditCommand {
 public:
  LayerFill(MapLayer layer, Integer value, std::string label)
      : layer_(layer), value_(value), label_(std::move(label)) {}
  ~LayerFill() override {
    std::vector<MapCell>& spare = SpareBlock();
    if (other_.capacity() > spare.capacity()) spare = std::move(other_);
  }
  LayerFill(const LayerFill&) = delete;
  LayerFill& operator=(const LayerFill&) = delete;

  void Apply(GameData& g) override {
    if (filled_) {
      g.MapCells.SwapCells(other_);
      return;
    }
    if (!LayerTakes(g, layer_, value_)) return;
    const Grid<MapCell>& grid = g.MapCells;
    const int w = std::min<int>(g.MapWidth, grid.W), h = std::min<int>(g.MapHeight, grid.H);
    if (w < 1 || h < 1) return;
    if (w == grid.W && h == grid.H) {
      // The usual case: the filled block is made in one pass from the old one, which the
      // command then keeps as it is.
      if (SpareBlock().capacity() >= grid.cells.size()) other_ = std::move(SpareBlock());
      other_.clear();  // a block taken over keeps its room
      if (other_.capacity() < grid.cells.size()) ReserveFresh(other_, grid.cells.size());
      const MapCell* old = grid.cells.data();
      const Integer v = value_;
      if (layer_ == MapLayer::Tiles)
        AppendMade(other_, 0, grid.cells.size(), [old, v](size_t i) { return MapCell{v, old[i].Doodad}; });
      else
        AppendMade(other_, 0, grid.cells.size(), [old, v](size_t i) { return MapCell{old[i].Tile, v}; });
    } else {
      // Only the cells of the map are filled; a grid larger than the map (never made by the
      // loaders) keeps its other cells.
      other_ = grid.cells;
      const size_t stride = static_cast<size_t>(grid.W);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          MapCell& c = other_[static_cast<size_t>(y) * stride + x];
          (layer_ == MapLayer::Tiles ? c.Tile : c.Doodad) = value_;
        }
    }
    g.MapCells.SwapCells(other_);
    filled_ = true;
  }
  void Revert(GameData& g) override {
    if (filled_) g.MapCells.SwapCells(other_);
  }
  std::string Label() const override { return label_; }
  size_t Bytes() const override {
    return sizeof(*this) + other_.capacity() * sizeof(MapCell) + label_.capacity();
  }
  unsigned Effect() const override { return kEditMapCells; }

 private:
  MapLayer layer_;
  Integer value_;
  std::string label_;
  bool filled_ = false;          // applied once; from then on the two blocks trade places
  std::vector<MapCell> other_;   // the block not in the map now
};

}  // namespace

std::unique_ptr<EditCommand> FillLayer(MapLayer layer, Integer value, std::string label) {
  return std::make_unique<LayerFill>(layer, value, std::move(label));
}
