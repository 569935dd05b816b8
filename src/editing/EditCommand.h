// The edit command: one undoable change of the game data, and the parts of the editor it touches.
#pragma once
#include <cstddef>
#include <string>

#include "gamedata/GameData.h"

// Which part of the picture and the panels an edit touches; the GUI's after-edit helper repaints from it.
enum EditEffect : unsigned {
  kEditMapCells = 1, kEditEventCells = 2, kEditMapSize = 4, kEditTiles = 8, kEditDoodads = 16,
  kEditAssetNames = 32 /* a map's tileset/doodad set changed and was reloaded */,
  kEditCharacters = 64, kEditItems = 128, kEditTileSize = 256,
  kEditBitmap = 512 /* the tileset's or doodad set's bitmap was traded */ };

// The rectangle of map cells an edit touched, 1-based and inclusive; empty when the edit is no
// edit of single cells (a whole view's worth, or no cells at all).
struct CellArea {
  int x0 = 1, y0 = 1, x1 = 0, y1 = 0;
  bool Empty() const { return x1 < x0 || y1 < y0; }
  void Add(int x, int y) {
    if (Empty()) {
      x0 = x1 = x;
      y0 = y1 = y;
      return;
    }
    x0 = x < x0 ? x : x0;
    y0 = y < y0 ? y : y0;
    x1 = x > x1 ? x : x1;
    y1 = y > y1 ? y : y1;
  }
};

// The area of records that name their cells by the index into a grid `stride` cells wide.
template <typename Records>
CellArea AreaOfCells(const Records& records, unsigned stride) {
  CellArea a;
  if (stride == 0) return a;
  for (const auto& r : records)
    a.Add(static_cast<int>(r.cell % stride) + 1, static_cast<int>(r.cell / stride) + 1);
  return a;
}

class EditCommand {
 public:
  virtual ~EditCommand() = default;
  virtual void Apply(GameData& g) = 0;
  virtual void Revert(GameData& g) = 0;
  virtual std::string Label() const = 0;   // German, UTF-8: "Stift", "Füllen", "Kartengröße"
  virtual size_t Bytes() const = 0;        // memory this command keeps (for the history's limit)
  virtual unsigned Effect() const = 0;     // EditEffect bits
  // Takes `next` (already applied) into this command when both belong to one gesture; true if taken.
  virtual bool Merge(EditCommand& next) { (void)next; return false; }
  // The map cells the edit touched, so that the view repaints only those; empty for an edit
  // that is not one of single cells.
  virtual CellArea Cells() const { return {}; }
};
