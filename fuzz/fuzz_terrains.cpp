// Fuzzes the terrain file's reader: any text either is refused, leaving the set alone, or reads
// as a set whose text reads back as the same set; and the brush on that set paints a small map
// without leaving it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editing/TerrainBrush.h"
#include "gamedata/TerrainFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TerrainSet set;
  set.Name = "before";
  std::string error;
  if (!DecodeTerrains(text, 40, set, error)) {
    if (set.Name != "before" || error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  TerrainSet again;
  if (!DecodeTerrains(EncodeTerrains(set), 40, again, error) || !(again == set)) std::abort();
  GameData g;
  for (int i = 1; i <= 40; ++i) g.Tiles.Add({0, 0, static_cast<Integer>(i)});
  g.TilesetTerrains = set;
  g.MapWidth = 7;
  g.MapHeight = 5;
  g.MapCells.Reset(7, 5);
  for (size_t i = 0; i < g.MapCells.cells.size(); ++i)
    g.MapCells.cells[i].Tile = static_cast<Integer>(1 + (i * 7 + size) % 40);
  for (int t = 1; t <= set.Count() && t <= 3; ++t)
    for (const StampCell& c : PaintTerrain(g, t, CellRect(0, 1, 3 + t, 3)))
      if (!g.MapCells.Inside(c.X, c.Y) || c.Tile < 1 || c.Tile > 40) std::abort();
  return 0;
}
