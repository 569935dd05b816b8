// Fuzzes LoadMap (with its tileset and doodad set) on a file in a temporary game folder.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::Put("fuzz.map", data, size);
  GameData g = fuzzgame::Game();
  bool loaded = LoadMap(g, "Fuzz.Map", true);
  if (g.MapName == "Fuzz.Map") {
    // The map itself was taken: its grid covers its size and every tile is at least 1.
    if (g.MapWidth < 0 || g.MapHeight < 0) std::abort();
    if (g.MapWidth > 0 && g.MapHeight > 0) {
      if (g.MapCells.W != g.MapWidth || g.MapCells.H != g.MapHeight) std::abort();
      for (const MapCell& c : g.MapCells.cells)
        if (c.Tile == 0) std::abort();
    }
    fuzzgame::CheckStable(g, EncodeMap, [](GameData& h, const std::string& b) {
      return DecodeMap(h, b, true);
    });
  }
  (void)loaded;
  GameData plain = fuzzgame::Game();
  LoadMap(plain, "fuzz.map", false);
  return 0;
}
