// Painting event cells: the edit that records each written cell, and filling the whole event map.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/EditCommand.h"

// The event cells a tool wrote; Set writes at once and remembers what the cell held.
class EventCellsEdit : public EditCommand {
 public:
  explicit EventCellsEdit(std::string label);

  // A cell off the map or beyond the event grid, and a cell that already holds the settings, are
  // passed over. The event grid is taken at Begin or the first write; once it has been made anew
  // (another event map, a new size, a fill) the edit writes nothing more.
  void Set(GameData& g, int x, int y, const EventCell& value);
  bool Empty() const { return records_.empty(); }
  // Takes the event grid as it is now as the one this edit belongs to.
  void Begin(const GameData& g);
  // The grid this edit belongs to has been made anew since: its cells belong to an event map
  // that is gone, and it must never be recorded.
  bool Stale(const GameData& g) const;

  void Apply(GameData& g) override;
  void Revert(GameData& g) override;
  std::string Label() const override { return label_; }
  size_t Bytes() const override { return bytes_; }
  unsigned Effect() const override { return kEditEventCells; }
  // Takes an EventCellsEdit of the same label: the next piece of a stroke.
  bool Merge(EditCommand& next) override;
  CellArea Cells() const override;

 private:
  struct Record {
    uint32_t cell;   // index into EventCells.cells
    uint32_t value;  // index into values_
    EventCell old;
  };
  std::string label_;
  // The settings written; a stroke paints one set of settings, so this stays short.
  std::vector<EventCell> values_;
  std::vector<Record> records_;
  size_t bytes_;
  bool begun_ = false;
  uint64_t generation_ = 0;
  unsigned stride_ = 0;  // the event grid's width, for the cells' places
};

// Every event cell of the map gets the settings ("fill all"). Cells the event grid does not
// reach are left alone. The old grid is kept once and swapped back on revert.
std::unique_ptr<EditCommand> FillEvents(const EventCell& value, std::string label);

// The event grid made the map's size, its cells kept where both reach and new cells empty, so
// that painting reaches every cell of the map (an event map saved for a smaller map leaves the
// grid short). Null when the grid already covers the map.
std::unique_ptr<EditCommand> FitEventGrid(const GameData& g);
