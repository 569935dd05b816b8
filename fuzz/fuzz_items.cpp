// Fuzzes LoadItems on "items.dat" in a temporary game folder.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::Put("items.dat", data, size);
  GameData g = fuzzgame::Game();
  LoadItems(g);
  for (int i = 1; i <= g.ItemCount(); ++i)
    if (g.Items[i].Name.empty()) std::abort();
  fuzzgame::CheckStable(g, EncodeItems,
                        [](GameData& h, const std::string& b) { return DecodeItems(h, b); });
  return 0;
}
