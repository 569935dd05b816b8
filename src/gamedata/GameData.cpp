// The asset part of ResetGameData.
#include "gamedata/GameData.h"

// Each list's Clear keeps the invalid element 0, so Count() becomes 0 while index 0 can still be
// read.
void ResetAssetData(GameData& g) {
  g.Characters.Clear();
  g.CharDoodads.Clear();
  g.CharDoodadFrames.Clear();
  g.CharDoodadBitmap.clear();
  g.CharDoodadSetName.clear();
  g.Doodads.Clear();
  g.DoodadBitmap.clear();
  // One default cell remains, and At(1, 1) stays in range.
  g.EventCells.Reset(1, 1);
  g.Games.Clear();
  g.Items.Clear();
  g.ItemDoodads.Clear();
  g.ItemDoodadFrames.Clear();
  g.ItemDoodadBitmap.clear();
  g.ItemDoodadSetName.clear();
  g.MapCells.Reset(1, 1);
  // Zero here although MapCells.W and H are now 1.
  g.MapWidth = g.MapHeight = 0;
  g.MapName.clear();
  g.DoodadSetName.clear();
  g.TilesetName.clear();
  g.Tiles.Clear();
  g.TileFrames.Clear();
  g.TileWidth = g.TileHeight = 0;
  g.TilesetBitmap.clear();
  g.TilesetTerrains = TerrainSet{};
}
