// Fuzzes LoadCharacters on "chars.dat" in a temporary game folder.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::Put("chars.dat", data, size);
  GameData g = fuzzgame::Game();
  LoadCharacters(g);
  for (int i = 1; i <= g.CharacterCount(); ++i)
    if (g.Characters[i].Name.empty()) std::abort();
  // Damaged input need not be written back byte for byte; only what the loader made of it must
  // survive encode, decode and encode unchanged.
  fuzzgame::CheckStable(g, EncodeCharacters,
                        [](GameData& h, const std::string& b) { return DecodeCharacters(h, b); });
  return 0;
}
