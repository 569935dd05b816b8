// Fuzzes the game state reader; whatever it accepts must write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "script/Game.h"
#include "script/GameState.h"

namespace {

// An empty game folder of this process's own, so that reloading the script library finds
// nothing.
const std::filesystem::path& EmptyRoot() {
  static const std::filesystem::path root = fuzzgame::ProcessFolder("gamestate");
  return root;
}

void Prepare(Game& g) {
  g.GameRoot = EmptyRoot();
  g.Clock = [] { return 123456u; };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool keepParty = (data[0] & 1) != 0;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Game g;
  Prepare(g);
  if (!ApplyGameState(g, bytes, keepParty) || keepParty) return 0;

  bool ok = false;
  const std::string first = EncodeGameState(g, "fuzz", &ok);
  if (!ok) __builtin_trap();
  Game again;
  Prepare(again);
  if (!ApplyGameState(again, first, false)) __builtin_trap();
  if (EncodeGameState(again, "fuzz") != first) __builtin_trap();
  return 0;
}
