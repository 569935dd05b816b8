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
};
