// Fuzzes LoadTileset on a file in a temporary game folder.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::Put("fuzz.tle", data, size);
  GameData g = fuzzgame::Game();
  if (LoadTileset(g, "FUZZ.TLE")) {
    if (g.TileFrames.Count() != g.TileCount() && g.TileCount() > 0) std::abort();
    fuzzgame::CheckStable(g, EncodeTileset,
                          [](GameData& h, const std::string& b) { return DecodeTileset(h, b); });
    // A load without damage reads exactly what the saver writes.
    DecodeReport r;
    GameData h;
    if (DecodeTileset(h, std::string_view(reinterpret_cast<const char*>(data), size), &r) &&
        r.damage.empty() && EncodeTileset(h) != std::string(reinterpret_cast<const char*>(data), size))
      std::abort();
  }
  return 0;
}
