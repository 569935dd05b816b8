// Painting map cells: the edit that records each written cell of one layer, and filling a whole layer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  // hold (LayerTakes) and the number the cell already holds leave the map as it is.
  void Set(GameData& g, int x, int y, Integer value) {
    if (x < 1 || y < 1 || x > g.MapWidth || y > g.MapHeight || x > g.MapCells.W ||
        y > g.MapCells.H)
      return;
    if (!LayerTakes(g, layer_, value)) return;
    const uint32_t at = static_cast<uint32_t>(y - 1) * static_cast<uint32_t>(g.MapCells.W) +
                        static_cast<uint32_t>(x - 1);
    MapCell& c = g.MapCells.cells[at];
    Integer& v = layer_ == MapLayer::Tiles ? c.Tile : c.Doodad;
    if (v == value) return;
    records_.push_back(Record{at, v, value});
    v = value;
  }
  bool Empty() const { return records_.empty(); }
  MapLayer Layer() const { return layer_; }

  void Apply(GameData& g) override;
  void Revert(GameData& g) override;
  std::string Label() const override { return label_; }
  size_t Bytes() const override;
  unsigned Effect() const override { return kEditMapCells; }
  // Takes a MapCellsEdit of the same layer and label: the next piece of a stroke.
  bool Merge(EditCommand& next) override;

 private:
  // One write; a cell written twice has two records, and reverting walks them backwards.
  struct Record {
    uint32_t cell;  // index into MapCells.cells
    Integer old, now;
  };
  MapLayer layer_;
  std::string label_;
  std::vector<Record> records_;
};

// Every cell of the layer gets the value ("fill all"). The old cells are kept once, as one block:
// applying swaps the filled block in, reverting swaps the old one back. A value the layer cannot
// hold (LayerTakes) changes nothing.
std::unique_ptr<EditCommand> FillLayer(MapLayer layer, Integer value, std::string label);
