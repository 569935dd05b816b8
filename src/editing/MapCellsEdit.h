// Painting map cells: the edit that records each written cell of one layer, and filling a whole layer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <cstddef>

#include "editing/EditCommand.h"

enum class MapLayer { Tiles, Doodads };

// Whether the layer may hold the number: the tile layer only the tiles of the loaded tileset (a
// tile 0 makes the map file unreadable, others draw black), the doodad layer any number (0 = none).
inline bool LayerTakes(const GameData& g, MapLayer layer, int value) {
  return layer == MapLayer::Doodads || (value >= 1 && value <= g.TileCount());
}

// The cells of one layer a tool wrote. Set writes at once, so a stroke shows while it is dragged;
// the history gets the command when the gesture ends, or piece by piece with merging.
class MapCellsEdit : public EditCommand {
 public:
  MapCellsEdit(MapLayer layer, std::string label);

  // Writes the cell and remembers what it held. A cell off the map, a number the layer cannot
  // hold (LayerTakes) and the number the cell already holds leave the map as it is. The map is
  // measured at the first write; once its grid has been made anew (a new size, another map, a
  // fill) the edit writes nothing more.
  void Set(GameData& g, int x, int y, Integer value) {
    std::vector<MapCell>& cells = g.MapCells.cells;
    if (!started_) Start(g);
    if (Stale(g)) return;
    const unsigned cx = static_cast<unsigned>(x) - 1u, cy = static_cast<unsigned>(y) - 1u;
    if (cx >= w_ || cy >= h_ || value < lowest_ || value > highest_) return;
    const uint32_t at = cy * stride_ + cx;
    if (at >= cells.size()) return;
    Integer& v = layer_ == MapLayer::Tiles ? cells[at].Tile : cells[at].Doodad;
    if (v == value) return;
    records_.push_back(Record{at, v, value});
    v = value;
  }
  bool Empty() const { return records_.empty(); }
  // The grid the first write found has been made anew since: this edit's cells belong to a map
  // that is gone, and it must never be recorded.
  bool Stale(const GameData& g) const { return started_ && g.MapCells.generation != generation_; }
  MapLayer Layer() const { return layer_; }

  void Apply(GameData& g) override;
  void Revert(GameData& g) override;
  std::string Label() const override { return label_; }
  size_t Bytes() const override;
  unsigned Effect() const override { return kEditMapCells; }
  // Takes a MapCellsEdit of the same layer and label: the next piece of a stroke.
  bool Merge(EditCommand& next) override;
  CellArea Cells() const override;

 private:
  // One write; a cell written twice has two records, and reverting walks them backwards.
  struct Record {
    uint32_t cell;  // index into MapCells.cells
    Integer old, now;
  };
  void Start(GameData& g);

  MapLayer layer_;
  std::string label_;
  std::vector<Record> records_;
  // The map as the first write found it: its grid's generation, the cells on the map and the
  // numbers the layer takes. Kept in plain ints, which the writes into the grid cannot change.
  bool started_ = false;
  uint64_t generation_ = 0;
  unsigned w_ = 0, h_ = 0, stride_ = 0;
  int lowest_ = 1, highest_ = 0;
};

// Every cell of the layer gets the value ("fill all"). The old cells are kept once, as one block:
// applying swaps the filled block in, reverting swaps the old one back. A value the layer cannot
// hold (LayerTakes) changes nothing.
std::unique_ptr<EditCommand> FillLayer(MapLayer layer, Integer value, std::string label);
