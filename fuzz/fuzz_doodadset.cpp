// Fuzzes LoadDoodadSet for the three kinds on a file in a temporary game folder.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::Put("fuzz.doo", data, size);
  GameData g = fuzzgame::Game();
  for (Byte kind : {Byte(0), Byte(1), Byte(2), Byte(3)}) LoadDoodadSet(g, "fuzz.doo", kind);
  if (g.DoodadSetName == "fuzz.doo") {
    if (g.DoodadFrames.Count() != g.DoodadCount() && g.DoodadCount() > 0) std::abort();
    fuzzgame::CheckStable(g, EncodeDoodadSet, [](GameData& h, const std::string& b) {
      return DecodeDoodadSet(h, b, MapDoodads);
    });
  }
  return 0;
}
