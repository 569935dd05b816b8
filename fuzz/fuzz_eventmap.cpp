// Fuzzes LoadEventMap (with its map) on a file in a temporary game folder.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::Put("fuzz.evn", data, size);
  GameData g = fuzzgame::Game();
  LoadEventMap(g, "fuzz.evn", true);
  GameData h = fuzzgame::Game();
  if (LoadMap(h, "m.map", true) && LoadEventMap(h, "FUZZ.EVN", false)) {
    if (h.EventMapMapName != "m.map") std::abort();
    // Saved with the loaded map's size whatever the file held.
    bool ok = false;
    std::string once = EncodeEventMap(h, &ok);
    if (ok) {
      GameData again;
      DecodeReport r;
      if (!DecodeEventMap(again, once, &r) || r.width != h.MapWidth || r.height != h.MapHeight)
        std::abort();
      again.MapWidth = h.MapWidth;
      again.MapHeight = h.MapHeight;
      if (EncodeEventMap(again) != once) std::abort();
    }
  }
  return 0;
}
