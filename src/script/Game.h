// The one shared state of a run: game data, editor state, runtime world and the seams
// (clock, random source, screen operations, debug sink) that tests and tools control.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "gamedata/GameData.h"
#include "script/World.h"

class ScreenOps;
class RunObserver;

struct Game : GameData, RuntimeWorld {
  Game();
  // Where the game's own writes go (saved games, the fight's temporary file) and its reads look
  // first; empty: the game folder itself, as a shipped game plays.
  std::filesystem::path Overlay;
  // Milliseconds since some fixed start (timeGetTime).
  std::function<uint32_t()> Clock;
  // A number in [0, 1) (Rnd).
  std::function<double()> Random;
  // Fixes the random source to a reproducible sequence.
  void SeedRandom(uint32_t seed);
  // The game screen's operations; never null (a no-op implementation by default).
  ScreenOps* Screen = nullptr;
  // Receives each line of a test run (the debug window's AddItem).
  std::function<void(const std::string&)> AddItem;
  // Watches the run line by line (debugger, trace); null for none.
  RunObserver* Observer = nullptr;

 private:
  std::mt19937 rng_;
};

// Empties the asset data and the runtime lists.
void ResetGameData(Game& g);
