// The shared state's seams and the full reset.
#include "script/Game.h"

#include <chrono>

#include "script/ScreenOps.h"

// One no-op object serves every Game and is created on first use.
static ScreenOps& NoScreen() {
  static ScreenOps ops;
  return ops;
}

Game::Game() : rng_(std::random_device{}()) {
  Clock = [] {
    using namespace std::chrono;
    // The cast wraps after about 49.7 days of milliseconds.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  // The lambda captures this, so a copied Game would keep drawing from the original's generator.
  Random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); };
  Screen = &NoScreen();
  AddItem = [](const std::string&) {};
}

void Game::SeedRandom(uint32_t seed) { rng_.seed(seed); }

void ResetGameData(Game& g) {
  ResetAssetData(g);
  ResetRuntimeLists(g);
}
